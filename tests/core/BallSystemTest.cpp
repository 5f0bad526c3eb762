/*
 * Checks when, where and in what look BallSystem drops balls, and how its upgrades and drop
 * counters behave. Assigning a weapon to a level drops a ball at once and starts a chain of timed
 * drops; SpawnBall is also called directly to sample many balls quickly. The tests read results
 * from droppedCounts, from the level's newest child object and from the label texts. Time advances
 * only through the engine's fixed steps of 0.02 s, so waits are compared as whole step counts.
 */
#include "core/BallSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "EconomyFixture.h"
#include "progression/WeaponSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace sf::test {
namespace {

/// Steps between the successive drops on level 0 once it is armed.
std::vector<int64_t> DropGaps(EconomyWorld& w, int drops) {
  // Arming must drop the first ball without a further step, and that drop is entry 0 of the list.
  // From there the drop counter is polled after each single step, so a gap is exact to one step.
  // Asking for 5 drops yields 4 gaps.
  w.engine().RunSteps(1);
  w.Get<WeaponSystem>("WeaponSystem").AssignWeaponTo(0, 2);
  std::vector<int64_t> at{0};
  int32_t seen = w.balls().droppedCounts[0];
  EXPECT_EQ(seen, 1) << "arming drops the first ball at once";
  // The step limit ends the loop when a chain stops dropping; the result then holds fewer gaps.
  for (int64_t step = 1; int(at.size()) < drops && step < 100000; ++step) {
    w.engine().RunSteps(1);
    if (w.balls().droppedCounts[0] != seen) {
      // A rise of more than one would mean two drops in the same step, for example from a second
      // chain on the level.
      EXPECT_EQ(w.balls().droppedCounts[0], seen + 1);
      seen = w.balls().droppedCounts[0];
      at.push_back(step);
    }
  }
  std::vector<int64_t> gaps;
  for (size_t i = 1; i < at.size(); ++i) gaps.push_back(at[i] - at[i - 1]);
  return gaps;
}

// Expected steps are (spawnTime − speedUp) × globalMul / 0.02. With 3, 1.5 and 0.8 that is 1.2 s,
// or 60 steps. In the last case the wait is 0 s and still takes one step, so drops never share a
// step.
struct IntervalCase {
  float spawnTime, speedUp, globalMul;
  int64_t steps;
};

TEST(BallDrops, WaitTheSpawnTimeLessTheSpeedUpTimesTheGlobalMultiplier) {
  for (IntervalCase c : std::vector<IntervalCase>{
           {3, 0, 1, 150}, {3, 1.5f, 0.8f, 60}, {2, 0.5f, 1, 75}, {1, 0, 0.5f, 25}, {0.5f, 0.5f, 1, 1}}) {
    GameSettings s = EconomySettings();
    s.ballSpawnTime = c.spawnTime;
    EconomyWorld w(s);
    // Both values are set before DropGaps arms the level, because the first wait is already
    // expected to have the shortened length.
    w.balls().levelSpeedUps[0] = c.speedUp;
    w.balls().globalMul = c.globalMul;
    for (int64_t gap : DropGaps(w, 5))
      EXPECT_EQ(gap, c.steps) << c.spawnTime << " s less " << c.speedUp << " times " << c.globalMul;
  }
}

TEST(BallDrops, StartOnlyOnLevelsThatHaveAWeaponKind) {
  EconomyWorld w;
  w.Get<WeaponSystem>("WeaponSystem").weaponLevelNum[1] = 4;  // as a restored game has it
  w.engine().RunSeconds(10);
  EXPECT_EQ(w.balls().droppedCounts[0], 0);
  EXPECT_EQ(w.balls().droppedCounts[1], 4);  // at 0, 3, 6 and 9 seconds
  EXPECT_EQ(w.BallsUnder("Levels/LevelPochinko"), 0);
  EXPECT_GE(w.BallsUnder("Levels/LevelFunnel"), 3);  // one may have rolled into its finish
  EXPECT_EQ(w.Text("Levels/LevelFunnel/Dropped"), "Total balls dropped: 4");
  EXPECT_EQ(w.Text("Levels/LevelPochinko/Dropped"), "Total balls dropped: 0");
}

TEST(BallDrops, FallFromSevenUpWithinOneUnitOfTheLevelAsItsChildren) {
  EconomyWorld w;
  w.engine().RunSteps(1);
  GameObject& level = w.At("Levels/LevelFunnel");
  float minX = 100, maxX = -100;
  for (int i = 0; i < 300; ++i) {
    w.balls().SpawnBall(1);
    // A call to SpawnBall also starts the timer for the next drop. Left running, the chains of 300
    // calls would add balls of their own and upset the final count of 300.
    w.balls().StopAllRoutines();  // one drop at a time, no chains
    GameObject* ball = w.scene().Get(level.Children().back());
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->Parent(), &level);
    Vec3 p = ball->WorldPosition();
    EXPECT_FLOAT_EQ(p.y, 7);
    EXPECT_EQ(p.z, 0);
    EXPECT_EQ(ball->WorldRotation(), 0);
    // The level stands at x = 12, so subtracting it leaves the offset from the level's centre. The
    // checks after the loop want offsets within −1 to 1 that also come within 0.1 of both ends,
    // which rules out a range that is too narrow.
    minX = std::min(minX, p.x - 12);
    maxX = std::max(maxX, p.x - 12);
    w.scene().Destroy(*ball);
    w.engine().RunSteps(1);
  }
  EXPECT_GE(minX, -1);
  EXPECT_LE(maxX, 1);
  EXPECT_LT(minX, -0.9);
  EXPECT_GT(maxX, 0.9);
  EXPECT_EQ(w.balls().droppedCounts[1], 300);
}

struct GoldenCase {
  float chance;
  int expectedGolden;  ///< of 200, or -1 for "some but not all"
};

TEST(BallDrops, AreGoldenByChance) {
  // A chance above 100 acts like 100, hence 200 golden balls for 250. At 50 percent the mean is
  // 100, and the accepted 51 to 149 leaves wide room for random spread.
  for (GoldenCase c : std::vector<GoldenCase>{{0, 0}, {100, 200}, {250, 200}, {50, -1}}) {
    EconomyWorld w;
    w.engine().RunSteps(1);
    w.balls().goldenChance = c.chance;
    int golden = 0, coloured = 0;
    GameObject& level = w.At("Levels/LevelPochinko");
    for (int i = 0; i < 200; ++i) {
      w.balls().SpawnBall(0);
      GameObject* ball = w.scene().Get(level.Children().back());
      ASSERT_TRUE(ball);
      Color color = ball->GetComponent<SpriteRenderer>()->color;
      if (ball->CompareTag("GoldenBall")) {
        golden++;
        EXPECT_EQ(color, (Color{1, 0xd7 / 255.0f, 0, 1})) << "a golden ball keeps its template's colour";
      } else {
        EXPECT_TRUE(ball->CompareTag("Ball"));
        bool listed = false;
        // Comparison binds tighter than |=, so this ORs in whether the ball has colour k.
        for (Color k : w.balls().ballColors) listed |= color == k;
        EXPECT_TRUE(listed);
        coloured++;
      }
      w.scene().Destroy(*ball);
    }
    if (c.expectedGolden >= 0) EXPECT_EQ(golden, c.expectedGolden) << "chance " << c.chance;
    else EXPECT_TRUE(golden > 50 && golden < 150) << golden;
    EXPECT_EQ(golden + coloured, 200);
  }
}

TEST(BallDrops, UseEveryColourOfTheList) {
  EconomyWorld w;
  w.engine().RunSteps(1);
  std::vector<int> uses(3, 0);
  GameObject& level = w.At("Levels/LevelPochinko");
  for (int i = 0; i < 150; ++i) {
    w.balls().SpawnBall(0);
    GameObject* ball = w.scene().Get(level.Children().back());
    for (size_t k = 0; k < 3; ++k) uses[k] += ball->GetComponent<SpriteRenderer>()->color == w.balls().ballColors[k];
    w.scene().Destroy(*ball);
  }
  // An even choice among three colours gives about 50 uses each in 150 drops, so more than 20
  // tolerates chance but not a colour that is skipped.
  for (int u : uses) EXPECT_GT(u, 20);
}

TEST(BallDrops, IgnoreLevelsOutsideTheList) {
  EconomyWorld w;
  w.engine().RunSteps(1);
  size_t before = w.scene().LiveCount();
  for (int id : {-1, 2, 17, 18}) w.balls().SpawnBall(id);
  EXPECT_EQ(w.scene().LiveCount(), before);
  // Five seconds outlast the 3 s spawn time, so a chain started by one of the refused calls would
  // show up as an extra ball.
  w.engine().RunSeconds(5);
  EXPECT_EQ(w.scene().LiveCount(), before);
}

TEST(BallSystemUpgrades, AddSetAndReset) {
  EconomyWorld w;
  BallSystem& b = w.balls();
  b.SetSpeedUp({2, 0, 1});
  EXPECT_FLOAT_EQ(b.levelSpeedUps[0], 1.0f);
  EXPECT_FLOAT_EQ(b.levelSpeedUps[1], 0.0f);
  EXPECT_FLOAT_EQ(b.levelSpeedUps[2], 0.5f);
  // Each level is worth 0.5 s, so {2, 0, 1} adds 1.0, 0 and 0.5. Calling it twice doubles the
  // effect, so a caller restoring a game has to reset first if speed-ups are already present.
  b.SetSpeedUp({2, 0, 1});  // adds to what is there
  EXPECT_FLOAT_EQ(b.levelSpeedUps[0], 2.0f);
  b.UpgradeSpeedUp(1);
  EXPECT_FLOAT_EQ(b.levelSpeedUps[1], 0.5f);
  b.UpgradeSpeedUp(18);  // no such level
  b.ResetSpeedUp();
  for (float s : b.levelSpeedUps) EXPECT_EQ(s, 0);

  // Unlike SetSpeedUp this is computed from the level alone: 1 − 3 × 0.1 = 0.7. The next upgrade
  // takes off another 0.1.
  b.SetGlobalMul(3);
  EXPECT_FLOAT_EQ(b.globalMul, 0.7f);
  b.UpgradeGlobalMul();
  EXPECT_FLOAT_EQ(b.globalMul, 0.6f);
  b.SetGoldenChance(4);
  b.UpgradeGoldenChance();
  EXPECT_EQ(b.goldenChance, 5);

  GameSettings s = EconomySettings();
  // The speed-ups were reset above, so only the global factor is left: 3 s × 0.6 = 1.8 s.
  EXPECT_FLOAT_EQ(b.DropInterval(0), s.ballSpawnTime * 0.6f);
}

TEST(DroppedCounts, AreTheLiveArrayAndRewriteTheirLabels) {
  EconomyWorld w;
  BallSystem& b = w.balls();
  b.GetDroppedCounts()[1] = 12;
  EXPECT_EQ(b.droppedCounts[1], 12);
  std::array<int32_t, kLevelCount> saved{};
  saved[0] = 41;
  saved[1] = 7;
  // Replaces the counts, so the 12 written through the live array becomes 7, and both labels are
  // rewritten without an engine step.
  b.SetDroppedCounts(saved);
  EXPECT_EQ(w.Text("Levels/LevelPochinko/Dropped"), "Total balls dropped: 41");
  EXPECT_EQ(w.Text("Levels/LevelFunnel/Dropped"), "Total balls dropped: 7");
  b.ResetDroppedCounts();
  EXPECT_EQ(b.droppedCounts[0], 0);
  EXPECT_EQ(w.Text("Levels/LevelPochinko/Dropped"), "Total balls dropped: 0");
  EXPECT_EQ(w.Text("Levels/LevelFunnel/Dropped"), "Total balls dropped: 0");
}

}  // namespace
}  // namespace sf::test
