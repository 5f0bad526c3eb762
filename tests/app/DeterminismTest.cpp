// The same seeded game gives the same balls and the same money: one crowded minute of
// the shipped game, every level armed and dropping every half second, the spots of five
// levels holding weapons, played twice in one process. It records no fingerprint of its
// own, because the courses and the tuning are content that designers change on purpose;
// the engine's recorded fingerprint lives in EngineDeterminismTest.cpp, on frozen test
// courses, and scripts/check-courses holds the shipped data to its generators.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/FloatBits.h"
#include "app/WeaponPlacement.h"
#include "core/BallSystem.h"
#include "core/Catalogue.h"
#include "core/GameSettings.h"
#include "core/MoneySystem.h"
#include "progression/WeaponSystem.h"
#include "progression/ShippedGame.h"

namespace sf {
namespace {

using test::Fingerprint;

struct Outcome {
  uint64_t hash;
  size_t balls;
  double money;
};

Outcome PlayOneMinute() {
  test::ShippedGame game(20240611);
  // A drop every half second on each level: a crowded minute, hundreds of balls.
  game.Get<BallSystem>("BallSystem").globalMul = 0.5f / game.settings().ballSpawnTime;
  // Kinds that have a weapon today fill their level's spots; the other levels only
  // drop balls (so a kind that gets its weapon later leaves this game as it is).
  for (int level : {0, 1, 2, 3, 10}) {
    std::string option = std::to_string(level) + ":" + std::to_string(level);
    EXPECT_GE(PlaceFromOption(game.engine(), option), 0) << option;
  }
  auto& weapons = game.Get<WeaponSystem>("WeaponSystem");
  for (int level = 0; level < kLevelCount; ++level)
    if (!weapons.CheckWeapon(level)) weapons.AssignWeaponTo(level, level);
  game.engine().RunSeconds(60);
  Fingerprint f;
  size_t balls = 0;
  for (std::string_view tag : {names::kBallTag, names::kGoldenBallTag})
    for (GameObject* ball : game.scene().FindAllWithTag(tag)) {
      Vec3 p = ball->WorldPosition();
      f.Add(p.x);
      f.Add(p.y);
      f.Add(ball->LocalScale().x);
      f.Add(ball->LocalScale().y);
      balls++;
    }
  double money = game.Get<MoneySystem>(std::string(names::kMoneySystem)).GetMoneyAmount();
  f.Add(money);
  f.Add(uint64_t(balls));
  return {f.hash, balls, money};
}

TEST(Determinism, OneMinuteOfTheShippedGamePlaysTheSameTwice) {
  Outcome a = PlayOneMinute();
  std::printf("fingerprint %016llx, %zu balls, money %.6f\n", static_cast<unsigned long long>(a.hash), a.balls,
              a.money);
  EXPECT_GT(a.balls, 100u);
  EXPECT_GT(a.money, 0);
  Outcome b = PlayOneMinute();
  EXPECT_EQ(a.hash, b.hash) << "the same seed played differently twice in one process";
  EXPECT_EQ(a.balls, b.balls);
  EXPECT_EQ(a.money, b.money);
}

}  // namespace
}  // namespace sf
