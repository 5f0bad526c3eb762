/*
 * Checks how balls entering and leaving a weapon's trigger circle keep its ballsInRadius list and
 * target current, mostly with a Gun as the weapon. Overlaps are found while the world steps, so
 * the tests run two steps after adding or moving a ball before they read the list.
 */
#include <gtest/gtest.h>

#include "WeaponTestSupport.h"
#include "core/Catalogue.h"
#include "platform/physics/Physics.h"
#include "weapons/BallDetection.h"
#include "weapons/Gun.h"

using namespace sf;
using namespace sf::test;

TEST(BallDetection, ListsBallsOnlyNotOtherBodies) {
  WeaponWorld w;
  Gun& gun = *w.Place("Gun").GetComponent<Gun>();
  GameObject& crate = w.GetScene().Instantiate(*w.GetScene().FindTemplate("Crate"), {1, 0, 0});
  GameObject& ball = w.AddBall({-1, 0});
  w.Step(2);
  ASSERT_EQ(gun.ballsInRadius.size(), 1u);
  EXPECT_EQ(gun.ballsInRadius[0], ball.Handle());
  (void)crate;
}

TEST(BallDetection, ATagNoRadiusKindUsesIsIgnored) {
  WeaponWorld w;
  GameObject& gunObject = w.Place("Gun");
  // The tag of this child links the trigger to a weapon kind, so the ball at distance 1 is in
  // reach but goes unreported.
  gunObject.FindChild("BallCheck")->SetTag("WeaponPump");
  w.AddBall({1, 0});
  w.Step(2);
  EXPECT_TRUE(gunObject.GetComponent<Gun>()->ballsInRadius.empty());
}

TEST(BallDetection, ServesTheKindsBuiltSoFarAndNeverTheContactKinds) {
  for (int id : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 16}) EXPECT_TRUE(BallDetection::Serves(id)) << id;
  for (int id : {8, 15, 17, -1, 18}) EXPECT_FALSE(BallDetection::Serves(id)) << id;
}

// A ball with two colliders enters the trigger twice; it stays listed until both
// have left.
TEST(BallDetection, ABallThatEnteredTwiceStaysListedUntilItLeftTwice) {
  WeaponWorld w;
  Gun& gun = *w.Place("Gun").GetComponent<Gun>();
  GameObject& ball = w.AddBall({0.5f, 0});
  auto& second = ball.AddComponent<CircleCollider>();
  second.SetRadius(0.1f);
  // With the ball at 0.5 this circle sits at 1.5, also inside the radius, so the same handle is
  // listed twice.
  second.SetOffset({1.0f, 0});
  w.Step(2);
  ASSERT_EQ(gun.ballsInRadius.size(), 2u);
  EXPECT_EQ(gun.target, ball.Handle());
  WeaponWorld::MoveTo(ball, {1.5f, 0});  // the second circle is now outside, at 2.5
  w.Step(2);
  ASSERT_EQ(gun.ballsInRadius.size(), 1u);
  EXPECT_EQ(gun.target, ball.Handle());
  WeaponWorld::MoveTo(ball, {5, 0});
  w.Step(2);
  EXPECT_TRUE(gun.ballsInRadius.empty());
  EXPECT_TRUE(gun.target.IsNull());
}

TEST(BallDetection, RemovingAnUnlistedBallChangesNothing) {
  WeaponWorld w;
  Gun& gun = *w.Place("Gun").GetComponent<Gun>();
  GameObject& inside = w.AddBall({1, 0});
  GameObject& outside = w.AddBall({5, 0});
  w.Step(2);
  // The ball at 5 never entered, so its removal must not take the listed one out instead.
  gun.RemoveBallFromRadius(outside);
  ASSERT_EQ(gun.ballsInRadius.size(), 1u);
  EXPECT_EQ(gun.ballsInRadius[0], inside.Handle());
}
