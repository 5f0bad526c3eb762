/*
 * Pays out and removes balls that enter a finish trigger, and keeps the finish's multiplier label
 * up to date. Created fixes which entry of defaultMultipliers applies; the setters change that
 * table or the shared prestige factor and then rewrite the label. When a ball enters, its tag and
 * the finish's tag together decide the multiplier, which goes to BallScoring with the ball's level
 * name and the place and colour of the payout figure.
 */
#include "core/CheckFinish.h"

#include "core/BallScoring.h"
#include "core/SceneRefs.h"
#include "services/Texts.h"
#include "platform/Engine.h"
#include "platform/scene/FieldReader.h"
#include "services/SoundSystem.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"

namespace sf {

void CheckFinish::Load(FieldReader& f) {
  f.Ref("moneySystem", moneySystem);
  f.Ref("soundSystem", soundSystem);
}

void CheckFinish::Created() {
  // Before any saved multiplier is applied: the level comes from the grandparent.
  GameObject* parent = Object().Parent();
  GameObject* level = parent ? parent->Parent() : nullptr;
  int id = level ? LevelIdFromName(level->Name()) : -1;
  if (id >= 0) levelID = id;
  // The payout figure takes the finish's own colour, opaque and lightened halfway to
  // white so it reads over the finish and the dark course.
  if (auto* sprite = Object().GetComponent<SpriteRenderer>()) {
    Color c = sprite->color;
    c.a = 1;
    payoutColor = Color::Lerp(c, Color::White(), 0.5f);
  }
  WriteLabel();
}

void CheckFinish::OnTriggerEnter(GameObject& other) {
  int ballLayer = GetEngine().Physics().LayerFromName(names::kBallLayer);
  if (ballLayer < 0 || other.Layer() != ballLayer) return;
  if (auto* sound = ComponentAt<SoundSystem>(GetScene(), soundSystem)) sound->PlayBallPop();
  // A ball that earns no multiplier skips only the scoring: it has already popped and is still
  // destroyed below.
  if (std::optional<double> m = MultiplierFor(other.Tag()))
    if (auto* scoring = ComponentAt<BallScoring>(GetScene(), moneySystem)) {
      GameObject* level = other.Parent();
      Vec3 p = Object().WorldPosition();
      PayoutSite site{{p.x, p.y}, payoutColor, Object().Handle().Pack()};
      scoring->ScoreBall(*m, level ? std::string_view(level->Name()) : std::string_view(), &site);
    }
  GetScene().Destroy(other);
}

// Works in double, while the label uses float. With a level entry of 1.5 and a prestige factor of
// 2, a golden ball on a RewardHigh finish gets 1.5 × 1.5 × 2 × 5 = 22.5.
std::optional<double> CheckFinish::MultiplierFor(std::string_view ballTag) const {
  bool golden = ballTag == names::kGoldenBallTag;
  if (!golden && ballTag != names::kBallTag) return std::nullopt;
  double d = defaultMultipliers[size_t(levelID)];
  double p = prestigeMultiplier;
  double m;
  if (Object().CompareTag(names::kRewardLowTag)) m = d * p;
  else if (Object().CompareTag(names::kRewardHighTag)) m = d * kHighFactor * p;
  else return std::nullopt;
  return golden ? m * kGoldenFactor : m;
}

float CheckFinish::LabelMultiplier() const {
  float d = defaultMultipliers[size_t(levelID)];
  return Object().CompareTag(names::kRewardLowTag) ? d * prestigeMultiplier : d * 1.5f * prestigeMultiplier;
}

void CheckFinish::SetDefaultMultiplier(const std::array<int32_t, kLevelCount>& levelsBought) {
  // Entries are overwritten, not added to, so repeating the call is harmless; 3 levels bought give
  // 2.5.
  for (size_t i = 0; i < defaultMultipliers.size(); ++i)
    defaultMultipliers[i] = float(levelsBought[i]) * 0.5f + 1;
  WriteLabel();
}

void CheckFinish::ResetDefaultMultiplier() {
  defaultMultipliers.fill(1.0f);
  WriteLabel();
}

void CheckFinish::IncreaseMultiplier() {
  // One step equals one level of SetMultiplier: level 4 gives 3, and a step from there gives 3.5,
  // as level 5 does.
  prestigeMultiplier += 0.5f;
  WriteLabel();
}

void CheckFinish::SetMultiplier(int32_t level) {
  prestigeMultiplier = 1 + 0.5f * float(level);
  WriteLabel();
}

void CheckFinish::WriteLabel() {
  if (auto* label = CanvasLabel(Object(), names::kMultiplier)) label->SetText("x" + FixedText(LabelMultiplier(), 1));
}

}  // namespace sf
