// The engine plays a fixed game the same way every time: a fingerprint of one crowded
// minute on five small test courses of their own, with their own copy of the tuning and
// of five weapon templates (a beam, a shell, a hive of bees, a poison and a virus), all
// under tests/app/fixtures/determinism. Course and tuning edits under data/ leave it
// alone; a change to the engine, the physics, the weapons or the money rules shows.
// A change that only reorders Box2D's floating-point work records the new fingerprint
// here, with a word in the commit on why the game is as right as before.
// Re-recorded when the weapon rules changed on purpose: piercing shots (the shell)
// test the whole path they fly each step, and poison and virus timers run out at 0 or
// less, one step later than before. Re-recorded when a ball that was only shrunk
// stopped being put back at its object's place, which, worked back out of its parent's
// frame, could differ from where Box2D had it in the last bit: the body now stays
// exactly where Box2D moved it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/FloatBits.h"
#include "app/GameSession.h"
#include "app/WeaponPlacement.h"
#include "core/BallSystem.h"
#include "core/Catalogue.h"
#include "core/GameSettings.h"
#include "core/MoneySystem.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "progression/WeaponSystem.h"
#include "progression/WeaponUpgrades.h"

namespace sf {
namespace {

const std::string kFixture = std::string(SHRINKFALL_TEST_DIR) + "/app/fixtures/determinism";

// The test courses carry the names of the first five levels (the game knows a level by
// its name) and one kind each; a kind goes to one level only.
constexpr int kKindOfLevel[] = {0, 5, 4, 8, 17};  // Laser, Cannon, Hive, Poison, Virus

using test::Fingerprint;

struct Outcome {
  uint64_t hash = 0;
  size_t balls = 0;
  double money = 0;
  std::array<double, std::size(kKindOfLevel)> damage{};
};

/// The test game as the game itself is put together: the engine as the game configures
/// it, the tuning record served to the components, every component type registered.
class TestCourseGame {
 public:
  explicit TestCourseGame(uint64_t seed)
      : settings_(LoadGameSettings(kFixture + "/settings.json")), engine_(EngineConfig{.seed = seed}) {
    engine_.Provide<const GameSettings>(&settings_);
    ComponentRegistry registry;
    GameSession::RegisterAll(registry);
    SceneLoader(engine_, registry).LoadFile(kFixture + "/scene.json");
    engine_.RunSteps(1);  // every component has started
  }
  Engine& engine() { return engine_; }
  template <class T>
  T& Get(const std::string& path) {
    GameObject* o = engine_.GetScene().FindPath(path);
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (!c) throw std::runtime_error(path + " lacks the component");
    return *c;
  }

 private:
  GameSettings settings_;
  Engine engine_;
};

Outcome PlayOneMinute() {
  TestCourseGame game(20270103);
  auto& balls = game.Get<BallSystem>("BallSystem");
  // A drop every half second on each course, one ball in ten golden.
  balls.globalMul = 0.5f / game.engine().Find<const GameSettings>()->ballSpawnTime;
  balls.goldenChance = 10;
  for (size_t level = 0; level < std::size(kKindOfLevel); ++level) {
    std::string option = std::to_string(level) + ":" + std::to_string(kKindOfLevel[level]);
    EXPECT_EQ(PlaceFromOption(game.engine(), option), int(level)) << option;
  }
  game.engine().RunSeconds(60);

  Outcome out;
  Fingerprint f;
  for (std::string_view tag : {names::kBallTag, names::kGoldenBallTag})
    for (GameObject* ball : game.engine().GetScene().FindAllWithTag(tag)) {
      Vec3 p = ball->WorldPosition();
      f.Add(p.x);
      f.Add(p.y);
      f.Add(ball->LocalScale().x);
      f.Add(ball->LocalScale().y);
      out.balls++;
    }
  auto& damage = game.Get<WeaponUpgrades>("UISystem").weaponDamages;
  for (size_t level = 0; level < std::size(kKindOfLevel); ++level) {
    out.damage[level] = damage[size_t(kKindOfLevel[level])];
    f.Add(out.damage[level]);
  }
  out.money = game.Get<MoneySystem>(std::string(names::kMoneySystem)).GetMoneyAmount();
  f.Add(out.money);
  f.Add(uint64_t(out.balls));
  out.hash = f.hash;
  return out;
}

TEST(EngineDeterminism, OneMinuteOnTheTestCoursesHasItsRecordedFingerprint) {
  Outcome a = PlayOneMinute();
  std::printf("fingerprint %016llx, %zu balls, money %.6f\n", static_cast<unsigned long long>(a.hash), a.balls,
              a.money);
  // The minute is worth fingerprinting: balls on the courses, money paid at the
  // finishes and every kind's weapons hurting balls.
  EXPECT_GT(a.balls, 20u);
  EXPECT_GT(a.money, 0);
  for (size_t level = 0; level < std::size(kKindOfLevel); ++level)
    EXPECT_GT(a.damage[level], 0) << kWeaponNames[size_t(kKindOfLevel[level])] << " dealt no damage";
  // The same seed twice in one process gives the same game.
  Outcome b = PlayOneMinute();
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_EQ(a.hash, 0x52d513526fa766b8ull) << "the engine played the test courses differently: balls, sizes, damage or money changed";
}

}  // namespace
}  // namespace sf
