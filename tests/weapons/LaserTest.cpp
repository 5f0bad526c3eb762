/*
 * Checks how a laser takes on balls, drains them and shares its beams among them. A ball is listed
 * in ballsInRadius at the end of a step, joins targets in a later one, and is drained from the
 * step in which it joins. Beams follow the order of targets, so letting go of a ball shifts the
 * later ones down and hides the highest shown beam. Most expectations therefore depend on exact
 * step counts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WeaponTestSupport.h"
#include "platform/render/LineRenderer.h"
#include "weapons/Laser.h"

using namespace sf;
using namespace sf::test;

namespace {

struct LaserWorld : WeaponWorld {
  // The body runs after the laser has been placed by the member initialisers. The level still
  // counts, because it is written before the first step, where the laser takes up its target
  // count.
  explicit LaserWorld(int targetsLevel = 0) { Upgrades().upgrade3Levels[Laser::kWeaponId] = targetsLevel; }
  GameObject& laserObject = Place("Laser");
  Laser& laser = *laserObject.GetComponent<Laser>();

  LineRenderer& Beam(int i) { return *Get(laser.lasers[size_t(i)])->GetComponent<LineRenderer>(); }
  // The beam must already exist, since Beam does not check for null. A failed ASSERT leaves this
  // helper but not the calling test.
  void ExpectBeamTo(int i, const GameObject& ball) {
    SCOPED_TRACE(i);
    LineRenderer& beam = Beam(i);
    EXPECT_TRUE(beam.visible);
    ASSERT_EQ(beam.PositionCount(), 2);
    EXPECT_EQ(beam.points[0], laserObject.WorldPosition().XY());
    EXPECT_EQ(beam.points[1], ball.WorldPosition().XY());
    EXPECT_FLOAT_EQ(beam.endWidth, ball.LocalScale().x / 5.0f);
  }
};

}  // namespace

TEST(Laser, StartsWithItsBeamsHidden) {
  LaserWorld w;
  w.Step();
  // All four beams exist from the start although one target is allowed; four is also the count
  // that target level 3 reaches.
  ASSERT_EQ(w.laser.lasers.size(), 4u);
  EXPECT_EQ(w.laser.ShownBeams(), 0);
  EXPECT_EQ(w.laser.targetCount, 1);
}

TEST(Laser, TakesOnOneBallAStepAndHandsItsBeamsOnInOrder) {
  LaserWorld w(1);  // two balls at once
  w.AddBall({1, 0});
  w.AddBall({-1, 0});
  w.AddBall({0, 1});
  w.Step();
  ASSERT_EQ(w.laser.ballsInRadius.size(), 3u);
  ASSERT_EQ(w.laser.targetCount, 2);
  // A copy, because the list itself changes once the first ball leaves. Taking the order from the
  // laser avoids assuming how balls that arrive in the same step are sorted.
  std::vector<ObjectHandle> order = w.laser.ballsInRadius;
  w.Step();
  EXPECT_EQ(w.laser.targets, (std::vector<ObjectHandle>{order[0]}));
  EXPECT_EQ(w.laser.ShownBeams(), 1);
  w.Step();
  EXPECT_EQ(w.laser.targets, (std::vector<ObjectHandle>{order[0], order[1]}));
  EXPECT_EQ(w.laser.ShownBeams(), 2);

  GameObject& first = *w.Get(order[0]);
  WeaponWorld::MoveTo(first, {5, 0});
  w.Step();  // the leave is reported at the end of this step
  w.Step();  // the laser notices: the ball takes this step's damage and is let go
  EXPECT_EQ(w.laser.targets, (std::vector<ObjectHandle>{order[1]}));
  EXPECT_EQ(w.laser.ShownBeams(), 1);
  // The lost ball was on beam 0, yet beam 1 goes dark: the remaining ball has moved down to beam
  // 0.
  EXPECT_FALSE(w.Beam(1).visible);
  w.ExpectBeamTo(0, *w.Get(order[1]));

  w.Step();
  EXPECT_EQ(w.laser.targets, (std::vector<ObjectHandle>{order[1], order[2]}));
  w.ExpectBeamTo(0, *w.Get(order[1]));
  w.ExpectBeamTo(1, *w.Get(order[2]));
  EXPECT_FALSE(w.Beam(2).visible);
}

TEST(Laser, DrainsEveryHeldBallEachStepAndReportsIt) {
  LaserWorld w(1);
  GameObject& a = w.AddBall({1, 0});
  GameObject& b = w.AddBall({-1, 0});
  w.Step(3);  // both held from step 3 on; the first drained since step 2
  w.Step(10);
  float first = WeaponWorld::ScaleOf(a), second = WeaponWorld::ScaleOf(b);
  // After 13 steps one ball has had 12 drains and the other 11, together 23 at 0.1 each. Using max
  // and min leaves open which of the two was taken first.
  EXPECT_NEAR(std::max(first, second), 1.0f - 11 * 0.001f, 1e-5);
  EXPECT_NEAR(std::min(first, second), 1.0f - 12 * 0.001f, 1e-5);
  EXPECT_NEAR(w.Damage(Laser::kWeaponId), 23 * 0.1, 1e-5);
}

TEST(Laser, DropsARemovedBallAndHidesItsHighestBeamInTheSameStep) {
  LaserWorld w(1);
  w.AddBall({1, 0});
  w.AddBall({-1, 0});
  w.Step(3);
  ASSERT_EQ(w.laser.targets.size(), 2u);
  ObjectHandle kept = w.laser.targets[1];
  w.GetScene().Destroy(w.laser.targets[0]);
  w.Step();
  EXPECT_EQ(w.laser.targets, (std::vector<ObjectHandle>{kept}));
  EXPECT_EQ(w.laser.ShownBeams(), 1);
  w.ExpectBeamTo(0, *w.Get(kept));
}

TEST(Laser, LetsGoOfABallAtTheFloorAfterItsLastDrain) {
  LaserWorld w;
  GameObject& a = w.AddBall({1, 0}, 0.2005f);
  w.Step(2);
  ASSERT_EQ(w.laser.targets.size(), 0u) << "drained in step 2, then let go: it sank to the floor";
  // A single drain of 0.001 takes 0.2005 to 0.1995, just under the 0.2 floor, so the next five
  // steps must change nothing.
  EXPECT_NEAR(WeaponWorld::ScaleOf(a), 0.1995f, 1e-6);
  w.Step(5);
  EXPECT_NEAR(WeaponWorld::ScaleOf(a), 0.1995f, 1e-6);
  EXPECT_EQ(w.laser.ShownBeams(), 0);
}

TEST(Laser, HidesEveryBeamOnceItHoldsNothing) {
  LaserWorld w(2);
  GameObject& a = w.AddBall({1, 0});
  GameObject& b = w.AddBall({-1, 0});
  w.Step(4);
  ASSERT_EQ(w.laser.ShownBeams(), 2);
  WeaponWorld::MoveTo(a, {5, 0});
  WeaponWorld::MoveTo(b, {-5, 0});
  // Two steps are needed: the first reports both leaves, the second lets go of both balls
  // together.
  w.Step(2);
  EXPECT_TRUE(w.laser.targets.empty());
  EXPECT_EQ(w.laser.ShownBeams(), 0);
}

TEST(Laser, UpgradesRaiseItsRateAndItsTargetCount) {
  LaserWorld w;
  w.Step();
  w.laser.UpgradeDPS();
  w.laser.UpgradeTargets();
  EXPECT_FLOAT_EQ(w.laser.DPSIncrease, TrackStep(Laser::kWeaponId, 0));
  EXPECT_EQ(w.laser.targetCount, 2);
  w.laser.SetDPS(4);
  w.laser.SetTargets(3);
  EXPECT_FLOAT_EQ(w.laser.DPSIncrease, 4 * TrackStep(Laser::kWeaponId, 0));
  EXPECT_EQ(w.laser.targetCount, 4);
  GameObject& a = w.AddBall({1, 0});
  w.Step(2);
  // Four levels raise the drain from 0.0010 to 0.0012 a step. The first of the two steps lists the
  // ball and the second drains it, so the loss is that of one step.
  EXPECT_NEAR(WeaponWorld::ScaleOf(a), 1.0f - 0.0012f, 1e-6);
}
