/*
 * Drops balls onto the levels and counts them. SpawnBall makes one ball, records it and then runs
 * the level's entry in kDropRoutines; StartDropWait calls SpawnBall again once the level's
 * interval has passed, so drops form a chain per level. Start begins that chain for levels whose
 * weapon check succeeds. The upgrade methods change the interval or the chance of a golden ball,
 * which are read again at each drop.
 */
#include "core/BallSystem.h"

#include "core/PlayStatistics.h"
#include <string>

#include "core/GameSettings.h"
#include "core/LevelWeapons.h"
#include "core/SceneRefs.h"
#include "platform/Engine.h"
#include "platform/scene/FieldReader.h"
#include "platform/render/SpriteRenderer.h"

namespace sf {

// Indexed by level id, so the order here must match the order of `levels` in the scene data.
const std::array<BallSystem::DropRoutine, kLevelCount> BallSystem::kDropRoutines = {
    &BallSystem::WaitTimePochinko,  &BallSystem::WaitTimeFunnel,    &BallSystem::WaitTimeGaps,
    &BallSystem::WaitTimeSqueeze,   &BallSystem::WaitTimeMills,     &BallSystem::WaitTimeVerticals,
    &BallSystem::WaitTimeMovement,  &BallSystem::WaitTimeTraps,     &BallSystem::WaitTimeMixer,
    &BallSystem::WaitTimeElevator,  &BallSystem::WaitTimeBoulders,  &BallSystem::WaitTimeShrink,
    &BallSystem::WaitTimePlatforms, &BallSystem::WaitTimeDiamonds,  &BallSystem::WaitTimeSpinners,
    &BallSystem::WaitTimeChoise,    &BallSystem::WaitTimeZigzag,    &BallSystem::WaitTimeFinal};

void BallSystem::Load(FieldReader& f) {
  ballColors = f.Colors("ballColors");
  if (ballColors.empty()) f.Fail("ballColors", "a normal ball needs at least one colour");
  f.Ref("ballTemplate", ballTemplate);
  f.Ref("goldenBallTemplate", goldenBallTemplate);
  f.RefTo<LevelWeapons>("weaponSystem", weaponSystem);
  f.Refs("levels", levels);
  // The per-level arrays have kLevelCount entries and are indexed by position in `levels`, so a
  // longer list would run past their ends.
  if (levels.size() > size_t(kLevelCount)) f.Fail("levels", "there are 18 levels at most");
  if (f.Has("droppedCountsText")) f.Refs("droppedCountsText", droppedCountsText);
  if (droppedCountsText.size() > levels.size())
    f.Fail("droppedCountsText", std::to_string(droppedCountsText.size()) + " labels for the " +
                                    std::to_string(levels.size()) + " entries of 'levels'; each label shows one level");
}

void BallSystem::Created() {
  settings = GetEngine().Find<const GameSettings>();
  statistics = GetEngine().Find<PlayStatistics>();
}

void BallSystem::Start() {
  // Done before the weapon check, so the labels are written even in a scene without a weapon
  // system.
  for (int32_t id = 0; id < kLevelCount; ++id) WriteDroppedLabel(id);
  auto* weapons = ComponentAt<LevelWeapons>(GetScene(), weaponSystem);
  if (!weapons) return;
  // A level without a weapon gets no first ball, and so no chain, until something calls SpawnBall
  // for it.
  for (int32_t id = 0; id < int32_t(levels.size()); ++id)
    if (weapons->CheckWeapon(id)) SpawnBall(id);
}

void BallSystem::SpawnBall(int32_t id) {
  // `levels` may list fewer than 18 entries, hence the second test. Each early return in this
  // method also ends the level's chain, since the drop routine runs only at the very end.
  if (!IsLevelId(id) || size_t(id) >= levels.size()) return;
  Scene& scene = GetScene();
  GameObject* level = scene.Get(levels[size_t(id)]);
  if (!level) return;
  // The draws come in the order r, u, k (k for normal balls only), so a seed replays
  // the same drops.
  Random& random = GetEngine().GetRandom();
  int r = random.Range(0, 100);
  // The comparison is strict: a chance of 5 makes a golden ball for r from 0 to 4 and a normal one
  // for 5 and above, and a chance of 0 gives none even when r is 0.
  bool golden = goldenChance > float(r);
  GameObject* original = scene.Get(golden ? goldenBallTemplate : ballTemplate);
  if (!original) return;
  // Scatters the drop by up to one unit to either side of the level's position: a level at x = 20
  // with u = -0.5 drops at 19.5.
  float u = random.Range(-1.0f, 1.0f);
  Vec3 at{level->WorldPosition().x + u, kDropHeight, 0};
  GameObject& ball = scene.Instantiate(*original, at, level, 0);
  if (!golden) {
    // Drawn before the sprite is looked up, so a ball without a SpriteRenderer uses up the same
    // number of draws and later drops stay the same for a seed.
    int k = random.Range(0, int(ballColors.size()));
    if (auto* sprite = ball.GetComponent<SpriteRenderer>(); sprite && !ballColors.empty())
      sprite->color = ballColors[size_t(k)];
  }
  droppedCounts[size_t(id)]++;
  if (statistics) statistics->BallDropped(id);
  WriteDroppedLabel(id);
  (this->*kDropRoutines[size_t(id)])();
}

// Example: a ballSpawnTime of 10, four speed upgrades (4 * 0.5 = 2) and globalMul 0.8 give (10 -
// 2) * 0.8 = 6.4. The 0 returned without settings or for a bad id means there is no interval, not
// an immediate drop.
float BallSystem::DropInterval(int32_t id) const {
  if (!settings || !IsLevelId(id)) return 0;
  return (settings->ballSpawnTime - levelSpeedUps[size_t(id)]) * globalMul;
}

void BallSystem::StartDropWait(int32_t id) {
  // Without the tuning record there is no interval to wait: the chain ends here
  // rather than dropping a ball every step.
  if (!settings) return;
  // The interval is worked out when the wait starts, so an upgrade bought meanwhile does not
  // shorten this wait but counts from the next one.
  StartRoutine(DropInterval(id), [this, id] { SpawnBall(id); });
}

void BallSystem::UpgradeSpeedUp(int32_t level) {
  if (IsLevelId(level)) levelSpeedUps[size_t(level)] += 0.5f;
}

// Adds half a unit per level bought to the present value: 4 levels add 2. Calling it again without
// ResetSpeedUp would count the same levels twice.
void BallSystem::SetSpeedUp(const std::array<int32_t, kLevelCount>& levelsBought) {
  for (size_t i = 0; i < levelSpeedUps.size(); ++i) levelSpeedUps[i] += float(levelsBought[i]) * 0.5f;
}

void BallSystem::ResetSpeedUp() { levelSpeedUps.fill(0); }

void BallSystem::UpgradeGlobalMul() { globalMul -= 0.1f; }

// Replaces the factor: level 3 gives 1 - 0.3 = 0.7. The steps are a fixed 0.1, not a tenth of the
// current value, so three UpgradeGlobalMul calls from 1 reach the same figure, apart from float
// rounding.
void BallSystem::SetGlobalMul(int32_t level) { globalMul = 1 - 0.1f * float(level); }

void BallSystem::UpgradeGoldenChance() { goldenChance += 1; }

// Replaces the chance, one point per level, matching the step of 1 that UpgradeGoldenChance adds.
void BallSystem::SetGoldenChance(int32_t level) { goldenChance = float(level); }

void BallSystem::SetDroppedCounts(const std::array<int32_t, kLevelCount>& savedDroppedCounts) {
  droppedCounts = savedDroppedCounts;
  for (int32_t id = 0; id < kLevelCount; ++id) WriteDroppedLabel(id);
}

void BallSystem::ResetDroppedCounts() {
  droppedCounts.fill(0);
  for (int32_t id = 0; id < kLevelCount; ++id) WriteDroppedLabel(id);
}

void BallSystem::WriteDroppedLabel(int32_t id) {
  // Callers loop over all 18 ids although the scene may give fewer labels, or none; ids beyond the
  // list are skipped here, and their counts are kept all the same.
  if (size_t(id) >= droppedCountsText.size()) return;
  SetLabelText(GetScene(), droppedCountsText[size_t(id)],
               std::string(kDroppedPrefix) + std::to_string(droppedCounts[size_t(id)]));
}

}  // namespace sf
