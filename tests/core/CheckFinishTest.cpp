/*
 * Drops real objects onto finish and fail triggers and checks what is paid, removed and heard. A
 * finish combines its own tag, the ball's tag, the level upgrade and the prestige multiplier into
 * one factor, which is paid times the ball cost to the level two parents above it. Objects are
 * released a little above a trigger and the engine runs 1.5 s so that they fall in. Outcomes are
 * then read from the money, the level incomes, the pop counter and the scene.
 */
#include "core/CheckFinish.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "EconomyFixture.h"

namespace sf::test {
namespace {

constexpr const char* kLevel = "Levels/LevelPochinko";

struct FinishCase {
  const char* finish;
  const char* ball;
  // Empty means the ball is removed with a pop but pays nothing, which differs from a multiplier
  // that happens to be 0.
  std::optional<double> multiplier;
};

Vec2 Above(EconomyWorld& w, const char* finish) {
  Vec3 p = w.At(std::string(kLevel) + "/Finishes/" + finish).WorldPosition();
  return {p.x, p.y + 1.5f};
}

TEST(Finish, ScoresByTheFinishTagAndTheBallTagThenRemovesTheBall) {
  // A golden ball is worth five normal ones, and the high finish 1.5 low ones, so golden in high
  // is 5 × 1.5 = 7.5. With a ball cost of 2 that pays 15.
  for (FinishCase c : std::vector<FinishCase>{{"Low", "Ball", 1.0},
                                              {"Low", "GoldenBall", 5.0},
                                              {"High", "Ball", 1.5},
                                              {"High", "GoldenBall", 7.5},
                                              {"Odd", "Ball", std::nullopt},
                                              {"Low", "Untagged", std::nullopt}}) {
    EconomyWorld w;
    // Keeps a handle and not the reference Drop returns, since the object is destroyed during the
    // run; looking the handle up afterwards tells whether it still lives.
    ObjectHandle ball = w.Drop(c.ball, kLevel, Above(w, c.finish)).Handle();
    w.engine().RunSeconds(1.5);
    EXPECT_FALSE(w.scene().Get(ball)) << c.ball << " in " << c.finish << " is removed";
    double paid = c.multiplier ? *c.multiplier * w.settings().ballCost : 0;
    EXPECT_DOUBLE_EQ(w.money().money, paid) << c.ball << " in " << c.finish;
    EXPECT_DOUBLE_EQ(w.scoring().levelIncomes[0], paid);
    EXPECT_EQ(w.sound().ballPopsPlayed, 1) << "every ball that enters pops";
  }
}

TEST(Finish, LetsWhatIsNotABallPassUntouchedAndSilent) {
  EconomyWorld w;
  ObjectHandle crate = w.Drop("Crate", kLevel, Above(w, "Low")).Handle();
  w.engine().RunSeconds(1.5);
  ASSERT_TRUE(w.scene().Get(crate));
  EXPECT_NEAR(w.scene().Get(crate)->WorldPosition().y, -2.65f, 0.05f) << "it fell through to the floor";
  EXPECT_EQ(w.money().money, 0);
  EXPECT_EQ(w.sound().ballPopsPlayed, 0);
}

TEST(Finish, TakesItsLevelFromItsGrandparent) {
  EconomyWorld w;
  // The path is level, "Finishes", finish, so the level's name sits two parents up. Moving a
  // finish to another depth would change the level it reads.
  EXPECT_EQ(w.Get<CheckFinish>("Levels/LevelPochinko/Finishes/High").levelID, 0);
  EXPECT_EQ(w.Get<CheckFinish>("Levels/LevelFunnel/Finishes/Low").levelID, 1);
  EXPECT_EQ(w.Get<CheckFinish>("Levels/Nowhere/Finishes/High").levelID, 0) << "an unknown level keeps 0";
  // A ball on level 1 is credited to level 1 with level 1's multiplier.
  std::array<int32_t, kLevelCount> bought{};
  // Two levels bought give 1 + 2 × 0.5 = 2.0, so the ball pays 2.0 × 2 = 4 and all of it goes to
  // level 1.
  bought[1] = 2;
  w.Get<CheckFinish>("Levels/LevelFunnel/Finishes/Low").SetDefaultMultiplier(bought);
  Vec3 p = w.At("Levels/LevelFunnel/Finishes/Low").WorldPosition();
  w.Drop("Ball", "Levels/LevelFunnel", {p.x, p.y + 1.5f});
  w.engine().RunSeconds(1.5);
  EXPECT_DOUBLE_EQ(w.scoring().levelIncomes[1], 2.0 * w.settings().ballCost);
  EXPECT_EQ(w.scoring().levelIncomes[0], 0);
}

TEST(FinishMultipliers, FollowTheUpgradesAndShowOnTheLabel) {
  EconomyWorld w;
  CheckFinish& low = w.Get<CheckFinish>("Levels/LevelPochinko/Finishes/Low");
  CheckFinish& high = w.Get<CheckFinish>("Levels/LevelPochinko/Finishes/High");
  auto label = [&](const char* f) { return w.Text(std::string(kLevel) + "/Finishes/" + f + "/Canvas/Multiplier"); };
  EXPECT_EQ(label("Low"), "x1.0");
  EXPECT_EQ(label("High"), "x1.5");

  std::array<int32_t, kLevelCount> bought{};
  bought[0] = 3;
  low.SetDefaultMultiplier(bought);
  high.SetDefaultMultiplier(bought);
  EXPECT_FLOAT_EQ(low.defaultMultipliers[0], 2.5f);
  EXPECT_FLOAT_EQ(low.defaultMultipliers[1], 1.0f);
  EXPECT_EQ(label("Low"), "x2.5");
  // The label rounds to one decimal: 1.5 × 2.5 = 3.75 reads "x3.8". The payout is not taken from
  // this text.
  EXPECT_EQ(label("High"), "x3.8");

  bought[0] = 1;
  high.SetDefaultMultiplier(bought);
  high.SetMultiplier(2);
  EXPECT_FLOAT_EQ(high.prestigeMultiplier, 2.0f);
  // Buying 1 replaces the earlier 3, giving 1.5, and prestige level 2 gives 1 + 2 × 0.5 = 2. The
  // high finish's own 1.5 × 1.5 × 2 makes 4.5.
  EXPECT_EQ(label("High"), "x4.5");

  low.IncreaseMultiplier();
  low.IncreaseMultiplier();
  EXPECT_FLOAT_EQ(low.prestigeMultiplier, 2.0f);
  EXPECT_EQ(label("Low"), "x5.0");
  // A ball now scores d × p: 2.5 × 2 times the ball cost.
  w.Drop("Ball", kLevel, Above(w, "Low"));
  w.engine().RunSeconds(1.5);
  EXPECT_DOUBLE_EQ(w.money().money, 2.5 * 2 * w.settings().ballCost);

  low.ResetDefaultMultiplier();
  EXPECT_FLOAT_EQ(low.defaultMultipliers[0], 1.0f);
  // The reset clears the level part only. The prestige multiplier of 2 stays, so the label falls
  // to x2.0 and not to x1.0.
  EXPECT_EQ(label("Low"), "x2.0");
}

TEST(Fail, RemovesWhateverEntersUnscoredAndSilent) {
  EconomyWorld w;
  Vec3 fail = w.At(std::string(kLevel) + "/Fail").WorldPosition();
  // The three objects start at different heights and offsets so that they do not begin inside one
  // another and push each other aside before reaching the trigger.
  ObjectHandle ball = w.Drop("Ball", kLevel, {fail.x, fail.y + 1.2f}).Handle();
  ObjectHandle golden = w.Drop("GoldenBall", kLevel, {fail.x - 0.3f, fail.y + 2.0f}).Handle();
  ObjectHandle crate = w.Drop("Crate", kLevel, {fail.x + 0.3f, fail.y + 2.8f}).Handle();
  w.engine().RunSeconds(1.5);
  EXPECT_FALSE(w.scene().Get(ball));
  EXPECT_FALSE(w.scene().Get(golden));
  EXPECT_FALSE(w.scene().Get(crate));
  EXPECT_EQ(w.money().money, 0);
  EXPECT_EQ(w.sound().ballPopsPlayed, 0);
}

}  // namespace
}  // namespace sf::test
