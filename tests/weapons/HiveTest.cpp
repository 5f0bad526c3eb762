/*
 * Follows a hive's bees from launch through flight and drain to removal, in a world advanced by
 * fixed 0.02 s steps. The tests add balls, step the world, and then compare the bee's state, the
 * ball's scale and the reported damage. Upgrade levels that must count from the start are written
 * before the first step. Where a bee may vanish during a step, its handle is kept and resolved
 * again, because a raw pointer would dangle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SummoningTestSupport.h"
#include "weapons/Bee.h"
#include "weapons/Hive.h"

using namespace sf;
using namespace sf::test;

namespace {

// The hive reference is initialised from hiveObject, so the two members must stay in this order.
struct HiveWorld : SummoningWorld {
  GameObject& hiveObject = Place("Hive");
  Hive& hive = *hiveObject.GetComponent<Hive>();

  // Resolves the handle on each call, so a bee that has been removed gives null instead of a stale
  // pointer.
  Bee* CurrentBee() {
    GameObject* b = Get(hive.curBee);
    return b ? b->GetComponent<Bee>() : nullptr;
  }
  /// Steps until the hive's current bee clings to its ball; false after `limit` steps.
  bool StepUntilClinging(int limit = 200) {
    // Steps before it looks, so a bee that already clings still costs one step, and the ball has
    // been drained at least once more on return.
    for (int i = 0; i < limit; ++i) {
      Step();
      if (Bee* b = CurrentBee(); b && b->isAttacking) return true;
    }
    return false;
  }
};

}  // namespace

// The bee leaves in the first step the ball is listed, flies 0.05 a step and starts to
// drain in the step that brings it within 0.05 of the ball in x and in y.
TEST(Hive, LaunchesABeeThatFliesToItsBallAndDrainsIt) {
  HiveWorld w;
  GameObject& ball = w.AddBall({1, 0});
  w.Step(2);
  Bee* bee = w.CurrentBee();
  ASSERT_NE(bee, nullptr);
  EXPECT_EQ(bee->Object().Parent(), nullptr) << "bees are top-level objects";
  EXPECT_EQ(bee->currentTarget, ball.Handle());
  EXPECT_EQ(bee->summoner, w.hiveObject.Handle());
  EXPECT_FALSE(w.hive.canAttack);
  float lastX = bee->Object().WorldPosition().x;
  int drainStep = -1;
  for (int i = 0; i < 40 && drainStep < 0; ++i) {
    w.Step();
    float x = bee->Object().WorldPosition().x;
    if (w.Damage(Hive::kWeaponId) > 0) drainStep = i;
    else EXPECT_NEAR(x - lastX, Bee::kStepDistance, 1e-5);
    // lastX stops at the position before the draining step, because in that step the bee is placed
    // on the ball and no longer moves by a plain 0.05.
    if (drainStep < 0) lastX = x;
  }
  ASSERT_GE(drainStep, 0);
  EXPECT_GT(1.0f - lastX, 0.0f);
  EXPECT_LT(1.0f - lastX, Bee::kStepDistance + 1e-5f) << "it drains once within 0.05";
  EXPECT_EQ(bee->Object().WorldPosition(), ball.WorldPosition());
  // One step drains 10 / 10000 = 0.001 of scale, reported as 0.1 damage: a hundredth of scale
  // counts as one point.
  EXPECT_NEAR(WeaponWorld::ScaleOf(ball), 1.0f - 10.0f / 10000.0f, 1e-6);
  EXPECT_NEAR(w.Damage(Hive::kWeaponId), 0.1, 1e-6);
}

TEST(Hive, KeepsDrainingABallAtTheFloorAndLeavesItBelow) {
  HiveWorld w;
  GameObject& ball = w.AddBall({0.8f, 0});
  ASSERT_TRUE(w.StepUntilClinging());
  ObjectHandle bee = w.hive.curBee;
  // Exactly at the floor one more drain is allowed: 0.2 becomes 0.199, and the following step
  // finds the ball below the floor and ends the bee.
  ball.SetLocalScale({0.2f, 0.2f, 1});
  double before = w.Damage(Hive::kWeaponId);
  w.Step();
  EXPECT_GT(w.Damage(Hive::kWeaponId), before) << "a ball exactly at the floor is drained";
  EXPECT_LT(WeaponWorld::ScaleOf(ball), 0.2f);
  ASSERT_TRUE(w.Get(bee));
  w.Step();
  EXPECT_EQ(w.Get(bee), nullptr) << "below the floor the bee lets go";
}

// A bee clings to its ball out of the hive's reach, and lives hiveLifeTime + 0.5 s a
// level of track 3, read when it starts.
TEST(Hive, ABeeRidesItsBallOutOfTheRadiusForItsWholeLife) {
  HiveWorld w;
  w.Upgrades().upgrade3Levels[Hive::kWeaponId] = 2;
  GameObject& ball = w.AddBall({1, 0});
  w.Step(2);
  ObjectHandle bee = w.hive.curBee;
  ASSERT_TRUE(w.Get(bee));
  Bee& first = *w.Get(bee)->GetComponent<Bee>();
  w.Step();
  // One step has already been taken off the life, so adding 0.02 gives back the starting 4.0 s, of
  // which two levels contribute 1.0 s.
  EXPECT_FLOAT_EQ(first.lifeTime + 0.02f, 4.0f);
  int alive = 1, clinging = 0;
  while (w.Get(bee) && alive < 400) {
    // The post-increment counts the clinging steps and also makes the move happen once, on the
    // first of them. Testing the handle in the loop condition keeps the reference to the bee valid
    // here.
    if (first.isAttacking && clinging++ == 0) WeaponWorld::MoveTo(ball, {6, 0});
    w.Step();
    if (w.Get(bee)) ++alive;
  }
  EXPECT_NEAR(alive, 200, 1) << "4.0 s of 0.02 s steps";
  EXPECT_TRUE(w.hive.ballsInRadius.empty());
  EXPECT_GT(clinging, 150);
  EXPECT_LE(WeaponWorld::ScaleOf(ball), 1.0f - float(clinging) * 0.001f + 1e-4f) << "drained every step it clung";
}

TEST(Hive, ABeeEndsWhenItsBallOrItsHiveIsGone) {
  for (bool removeHive : {false, true}) {
    SCOPED_TRACE(removeHive ? "hive removed" : "ball removed");
    HiveWorld w;
    GameObject& ball = w.AddBall({0.8f, 0});
    ASSERT_TRUE(w.StepUntilClinging());
    ObjectHandle bee = w.hive.curBee;
    w.GetScene().Destroy(removeHive ? w.hiveObject : ball);
    w.Step(2);
    EXPECT_EQ(w.Get(bee), nullptr);
  }
}

TEST(Hive, WaitsTheSpawnTimeLessItsSpeedIncreaseBetweenBees) {
  for (int level : {0, 1}) {
    SCOPED_TRACE(level);
    HiveWorld w;
    w.Upgrades().upgrade2Levels[Hive::kWeaponId] = level;
    w.AddBall({1.5f, 0});
    w.AddBall({-1.5f, 0});
    std::vector<double> launches;
    ObjectHandle last;
    for (int i = 0; i < 160; ++i) {
      w.Step();
      if (w.hive.curBee != last) {
        launches.push_back(w.engine.Time().time);
        last = w.hive.curBee;
      }
    }
    ASSERT_GE(launches.size(), 2u);
    double wait = 1.0 - 0.5 * level;
    // Level 0 gives a gap of 1.02 s and level 1 a gap of 0.52 s.
    EXPECT_NEAR(launches[1] - launches[0], wait + 0.02, 1e-6) << "the next bee leaves in the step after the wait";
  }
}

TEST(Hive, ADamageLevelBoughtWhileBeesAreOutAppliesToThemAtOnce) {
  HiveWorld w;
  GameObject& ball = w.AddBall({0.8f, 0});
  ASSERT_TRUE(w.StepUntilClinging());
  w.hive.UpgradeDPS();
  float before = WeaponWorld::ScaleOf(ball);
  double reported = w.Damage(Hive::kWeaponId);
  w.Step();
  EXPECT_NEAR(before - WeaponWorld::ScaleOf(ball), 10.5f / 10000.0f, 1e-6);
  EXPECT_NEAR(w.Damage(Hive::kWeaponId) - reported, 0.105, 1e-6);
  // Sets the level outright: the result is four steps of the track, not five, although one level
  // was bought above.
  w.hive.SetDPS(4);
  EXPECT_FLOAT_EQ(w.hive.DPSIncrease, 4 * TrackStep(Hive::kWeaponId, 0));
}
