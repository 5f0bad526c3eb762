/*
 * Runs the saw through whole physics steps, with balls put down, shrunk or moved in between, then
 * reads the blade's visibility, the balls' scales and the damage total.
 */
#include <gtest/gtest.h>

#include "WeaponTestSupport.h"
#include "weapons/Saw.h"

using namespace sf;
using namespace sf::test;

namespace {

struct SawWorld : WeaponWorld {
  GameObject& sawObject = Place("Saw");
  Saw& saw = *sawObject.GetComponent<Saw>();
};

}  // namespace

TEST(Saw, ShowsItsBladeOnlyWhileItCuts) {
  SawWorld w;
  w.Step(2);
  EXPECT_FALSE(w.saw.BladeShown()) << "an empty radius hides the blade";
  GameObject& a = w.AddBall({1, 0});
  w.Step(2);
  EXPECT_TRUE(w.saw.BladeShown());
  // Scale 0.2 is the floor, so the ball is still inside the radius but no longer a target.
  a.SetLocalScale({0.2f, 0.2f, 1});
  w.Step(3);
  EXPECT_TRUE(w.saw.BladeShown()) << "only balls at the floor: the blade stays as it was";
  WeaponWorld::MoveTo(a, {5, 0});
  w.Step(2);
  EXPECT_FALSE(w.saw.BladeShown());
  WeaponWorld::MoveTo(a, {1, 0});
  w.Step(3);
  EXPECT_FALSE(w.saw.BladeShown()) << "a ball at the floor alone does not bring the blade out";
}

TEST(Saw, DrawsItsBladeAtFourFifthsOfItsReachAndSpinsIt) {
  SawWorld w;
  // Set before the first step; level 3 gives a reach of 2.3, so the blade's scale is 0.8 x 2.3 =
  // 1.84.
  w.Upgrades().upgrade2Levels[Saw::kWeaponId] = 3;
  w.AddBall({1, 0});
  w.Step(3);
  GameObject* blade = w.sawObject.FindChild("Blade");
  ASSERT_NE(blade, nullptr);
  EXPECT_NEAR(blade->LocalScale().x, 0.8f * 2.3f, 1e-5);
  EXPECT_NEAR(blade->LocalScale().y, 0.8f * 2.3f, 1e-5);
  EXPECT_EQ(blade->LocalScale().z, 0.0f);
  float before = blade->LocalEuler().z;
  w.Step(2);
  EXPECT_NE(blade->LocalEuler().z, before);
}

TEST(Saw, CutsEveryTargetableBallInItsRadius) {
  SawWorld w;
  GameObject& a = w.AddBall({1, 0});
  GameObject& b = w.AddBall({-1, 0}, 0.5f);
  GameObject& floor = w.AddBall({0, 1}, 0.2f);
  w.Step(11);  // ten cutting steps
  EXPECT_NEAR(WeaponWorld::ScaleOf(a), 1.0f - 10 * 0.001f, 1e-5);
  EXPECT_LT(WeaponWorld::ScaleOf(b), 0.5f);
  EXPECT_FLOAT_EQ(WeaponWorld::ScaleOf(floor), 0.2f);
  // Ball a accounts for 10 x 0.1 = 1 point, so a total above 1.9 also needs the cuts on b.
  EXPECT_GT(w.Damage(Saw::kWeaponId), 1.9);
}
