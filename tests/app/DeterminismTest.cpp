// The same seeded game gives the same balls and the same money: a fingerprint of one
// crowded minute of the shipped game, every level armed and dropping every half second,
// the spots of five levels holding weapons.
// Work on the engine's speed must leave it as it is; a change that only reorders
// Box2D's floating-point work records the new fingerprint (so far: static obstacles
// under one parent on one shared body; kinematic obstacles with nothing near them
// placed directly and left asleep; contact stays delivered through the event buffer,
// and a weapon spot on the third course moved where the falling balls pass; the first
// nine courses reworked so full-size balls roll on to a finish instead of resting on
// their grates, with one spot on each moved where grenades reach the balls; the tuning
// of ball value and weapon damage set with the pacing simulator).
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/WeaponPlacement.h"
#include "core/BallSystem.h"
#include "core/Catalogue.h"
#include "core/GameSettings.h"
#include "core/MoneySystem.h"
#include "progression/WeaponSystem.h"
#include "progression/ShippedGame.h"

namespace sf {
namespace {

struct Fingerprint {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  void Add(uint64_t bits) {
    for (int i = 0; i < 8; ++i) {
      hash ^= (bits >> (8 * i)) & 0xffu;
      hash *= 1099511628211ull;
    }
  }
  void Add(float f) { Add(uint64_t(std::bit_cast<uint32_t>(f))); }
  void Add(double d) { Add(std::bit_cast<uint64_t>(d)); }
};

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

TEST(Determinism, OneMinuteOfTheShippedGameHasItsRecordedFingerprint) {
  Outcome a = PlayOneMinute();
  std::printf("fingerprint %016llx, %zu balls, money %.6f\n", static_cast<unsigned long long>(a.hash), a.balls,
              a.money);
  EXPECT_GT(a.balls, 100u);
  EXPECT_GT(a.money, 0);
  // The same seed twice in one process gives the same game.
  Outcome b = PlayOneMinute();
  EXPECT_EQ(a.hash, b.hash);
  // Re-recorded when the courses were reworked so full-size balls no longer rest on their
  // slots (breathing grates, studs under the lift, reworked feet, the pits' sliding gates,
  // the guides and breathing tent of the pegged course), with the weapon tuning set by the
  // pacing runs. Re-recorded again when LevelSqueeze's steep row of blocks came to drop
  // its balls on a breathing grate that runs back to a low bin in the middle, and the
  // course of vertical lanes got its tent of breathing grate over the narrow lanes, its
  // low spot moved clear of the balls' roll down the grate. Re-recorded when the pegged
  // course's tent got shorter breathing bars, a gentler fall and a breathing first gap,
  // where a slow full-size ball used to rest, and the funnel course got the sliding
  // posts that tip full balls out of its first slots. Re-recorded when the pacing was
  // tuned on purpose: ten spots on the first course (fewer pegs around them), steeper
  // sorters with narrower slots on the windmill and zigzag courses, a weaker base laser,
  // and the sniper's, cannon's and lightning's reach. This fingerprint records the
  // shipped content and so follows every tuning; the engine itself is held by
  // EngineDeterminism on the frozen test courses, which this change leaves alone. And
  // again for the narrower breathing slots of the vertical-lanes and shrink courses.
  EXPECT_EQ(a.hash, 0x2377f074c1a24859ull) << "the game played differently: balls, sizes or money changed";
}

}  // namespace
}  // namespace sf
