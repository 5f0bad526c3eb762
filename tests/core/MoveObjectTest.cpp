/*
 * Checks the pace, path and pushing of obstacles that shuttle between their start and a marker.
 * Each test loads a new ObstacleWorld, finds a mover by its path and advances the engine in fixed
 * steps, at 0.01 units a step.
 */
#include "core/MoveObject.h"

#include <gtest/gtest.h>

#include <vector>

#include "ObstacleFixture.h"

namespace sf::test {
namespace {

/// Steps until the mover first stands exactly on `where` (or -1 within `limit`).
int StepsUntilAt(ObstacleWorld& w, GameObject& mover, Vec3 where, int limit = 1000) {
  // The comparison is exact, so a mover that stops a rounding error short or jumps past the point
  // gives -1. The check follows the step, so standing there already does not count.
  for (int i = 1; i <= limit; ++i) {
    w.engine().RunSteps(1);
    if (mover.WorldPosition() == where) return i;
  }
  return -1;
}

struct LegCase {
  const char* mover;
  Vec3 start, end;
};

TEST(MovingObstacle, TakesAHundredStepsForEachLegOfOneUnit) {
  for (LegCase c : std::vector<LegCase>{{"Movers/Right", {10, 0}, {11, 0}},
                                        {"Movers/Down", {20, 0}, {20, -1}},
                                        {"Movers/Slant", {30, 0}, {30.6f, 0.8f}},
                                        {"Movers/FarOut", {204.3f, 3.7f}, {205.3f, 3.7f}}}) {
    ObstacleWorld w;
    GameObject& m = w.At(c.mover);
    EXPECT_EQ(StepsUntilAt(w, m, c.end), 100) << c.mover << " out";
    EXPECT_EQ(StepsUntilAt(w, m, c.start), 100) << c.mover << " back";
    EXPECT_EQ(StepsUntilAt(w, m, c.end), 100) << c.mover << " out again";
  }
}

TEST(MovingObstacle, MovesAtMostOneHundredthOfAUnitAStep) {
  ObstacleWorld w;
  GameObject& m = w.At("Movers/Slant");
  Vec3 last = m.WorldPosition();
  // 250 steps cover a leg out, the leg back and half of the next, so both turning points are
  // included.
  for (int i = 0; i < 250; ++i) {
    w.engine().RunSteps(1);
    EXPECT_LE((m.WorldPosition() - last).Length(), 0.01f * 1.001f);
    last = m.WorldPosition();
  }
}

TEST(MovingObstacle, FollowsItsMarkerWhenTheMarkerMoves) {
  ObstacleWorld w;
  GameObject& m = w.At("Movers/Follower");
  GameObject& marker = w.At("Markers/Far");
  EXPECT_EQ(StepsUntilAt(w, m, {44, 0}), 400);
  // The marker moves while the obstacle stands at 44. The way back still takes 400 steps to 40,
  // and only the next leg out uses the new position: 2 units, 200 steps.
  marker.SetWorldPosition({42, 0, 0});
  EXPECT_EQ(StepsUntilAt(w, m, {40, 0}), 400) << "back to where it started";
  EXPECT_EQ(StepsUntilAt(w, m, {42, 0}), 200) << "out to where the marker is now";
}

TEST(MovingObstacle, PushesTheBallsInItsWay) {
  ObstacleWorld w;
  GameObject& ball = w.Drop({49.5f, -5.2f});
  w.engine().RunSeconds(0.5);
  float before = ball.WorldPosition().x;
  w.engine().RunSteps(300);  // the pusher crosses from 48 to 51
  EXPECT_GT(ball.WorldPosition().x, before + 1.0f);
}

}  // namespace
}  // namespace sf::test
