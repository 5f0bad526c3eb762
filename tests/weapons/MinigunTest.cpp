/*
 * Checks the minigun's range upgrade, from purchase to a newly reachable target, and the damage of
 * one homing bullet.
 */
#include <gtest/gtest.h>

#include "ProjectileTestSupport.h"
#include "weapons/HomingBullet.h"
#include "weapons/Minigun.h"
#include "weapons/WeaponKind.h"

using namespace sf;
using namespace sf::test;

TEST(Minigun, TwoRangeLevelsGrowTheTriggerAndTheDisplayByFourTenths) {
  ProjectileWorld w;
  GameObject& o = w.Place("Minigun");
  w.Step();
  // Looks the collider up on each call, so it reads the radius as it is after the upgrades.
  auto radius = [&] { return o.FindChild("BallCheck")->GetComponent<CircleCollider>()->Radius(); };
  EXPECT_FLOAT_EQ(radius(), 2.0f);
  // Tracks count from 0 here, so 1 is the second track, the range, at 0.2 a level.
  UpgradePlacedWeapons(w.GetScene(), Minigun::kWeaponId, 1);
  UpgradePlacedWeapons(w.GetScene(), Minigun::kWeaponId, 1);
  EXPECT_FLOAT_EQ(radius(), 2.4f);
  EXPECT_FLOAT_EQ(o.FindChild("Radius")->LocalScale().x, 2.4f);
  EXPECT_FLOAT_EQ(o.FindChild("Radius")->LocalScale().y, 2.4f);
  // A ball just beyond the old reach is now in it.
  GameObject& ball = w.AddBall({2.5f, 0});
  // The centre at 2.5 is still outside the 2.4 radius; the ball counts as reached because its edge
  // overlaps the trigger.
  w.Step(2);
  EXPECT_EQ(o.GetComponent<Minigun>()->target, ball.Handle());
}

TEST(Minigun, AHomingBulletHitsItsTargetForMinigunDamage) {
  ProjectileWorld w;
  w.Upgrades().upgrade1Levels[Minigun::kWeaponId] = 5;
  GameObject& o = w.Place("Minigun");
  GameObject& ball = w.AddBall({1.0f, 0});
  w.Step(2);
  ASSERT_EQ(w.Projectiles<HomingBullet>(o).size(), 1u);
  // The flight takes five steps and the sixth is slack. The 0.25 s reload keeps a second bullet
  // from adding its hit.
  w.Step(6);  // one unit at 0.2 a step
  EXPECT_NEAR(ProjectileWorld::ScaleOf(ball), 1.0f - 0.025f, 1e-5);
  EXPECT_NEAR(w.Damage(Minigun::kWeaponId), 2.5, 1e-5);
}
