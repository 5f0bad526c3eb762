/*
 * Checks the cycle of the gas weapon: a body touching it sets isActive, the cloud comes out and
 * isDamaging lets it drain targetable balls in its radius, and inactiveTime counts the linger once
 * the contact is over. Tests start the cycle with HitWithCrate and destroy the crate at once to
 * get the shortest contact, then count steps of 0.02 s.
 */
#include <gtest/gtest.h>

#include "WeaponTestSupport.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/Physics.h"
#include "weapons/Gas.h"

using namespace sf;
using namespace sf::test;

namespace {

struct GasWorld : WeaponWorld {
  GameObject& gasObject = Place("Gas");
  Gas& gas = *gasObject.GetComponent<Gas>();

  /// Throws a crate at the gas weapon's body and steps until the contact begins.
  GameObject& HitWithCrate() {
    GameObject& crate = GetScene().Instantiate(*GetScene().FindTemplate("Crate"), {0, 1.0f, 0});
    crate.GetComponent<RigidBody>()->SetVelocity({0, -5});
    // At speed 5 the crate moves about 0.1 a step, so 30 steps are ample for the 1 unit to the
    // weapon. Stopping on isActive leaves the contact step as the last one run.
    for (int i = 0; i < 30 && !gas.isActive; ++i) Step();
    EXPECT_TRUE(gas.isActive);
    return crate;
  }
  bool CloudPlaying() { return gas.Cloud() && gas.Cloud()->IsPlaying(); }
};

}  // namespace

TEST(Gas, StaysIdleWithoutAContact) {
  GasWorld w;
  GameObject& a = w.AddBall({1, 0});
  w.Step(20);
  EXPECT_FALSE(w.CloudPlaying());
  EXPECT_FALSE(w.gas.isDamaging);
  EXPECT_FLOAT_EQ(WeaponWorld::ScaleOf(a), 1.0f);
}

// A contact that lasts one step releases the cloud, which drains the radius from the
// next step on and for 1.0 s after the contact ended: fifty 0.02 s steps.
TEST(Gas, TheCloudLingersOneSecondAfterAOneStepContact) {
  GasWorld w;
  GameObject& a = w.AddBall({1.2f, 0});
  w.Step();
  GameObject& crate = w.HitWithCrate();
  w.GetScene().Destroy(crate);  // the contact ends within the next step
  w.Step();
  EXPECT_TRUE(w.CloudPlaying());
  EXPECT_TRUE(w.gas.isDamaging);
  EXPECT_FALSE(w.gas.isActive);
  EXPECT_FLOAT_EQ(WeaponWorld::ScaleOf(a), 1.0f) << "the drain starts the step after the cloud";
  // The step above left the linger at 0, so 49 more bring it to 49 x 0.02 = 0.98, one step short
  // of the end.
  w.Step(49);
  EXPECT_TRUE(w.CloudPlaying());
  EXPECT_NEAR(w.gas.inactiveTime, 0.98f, 1e-5);
  w.Step();
  EXPECT_FALSE(w.CloudPlaying());
  EXPECT_FALSE(w.gas.isDamaging);
  EXPECT_FLOAT_EQ(w.gas.inactiveTime, 0.0f);
  EXPECT_NEAR(WeaponWorld::ScaleOf(a), 1.0f - 50 * 0.001f, 1e-5);
  EXPECT_NEAR(w.Damage(Gas::kWeaponId), 50 * 0.1, 1e-4);
  w.Step(20);
  EXPECT_NEAR(WeaponWorld::ScaleOf(a), 1.0f - 50 * 0.001f, 1e-5);
}

TEST(Gas, ANewContactWhileLingeringKeepsTheCloudOut) {
  GasWorld w;
  w.AddBall({1.2f, 0});
  w.Step();
  w.GetScene().Destroy(w.HitWithCrate());
  // Leaves the linger at 29 x 0.02 = 0.58, with time for the second crate to arrive before the
  // cloud stops.
  w.Step(30);
  ASSERT_TRUE(w.CloudPlaying());
  ASSERT_GT(w.gas.inactiveTime, 0.5f);
  w.GetScene().Destroy(w.HitWithCrate());
  EXPECT_FLOAT_EQ(w.gas.inactiveTime, 0.0f);
  // These 40 steps alone stay under 1 s, but added to the earlier 0.58 they would pass it, so a
  // cloud still playing proves the restart.
  w.Step(40);
  EXPECT_TRUE(w.CloudPlaying()) << "the linger counts again from the second contact";
  w.Step(15);
  EXPECT_FALSE(w.CloudPlaying());
}

TEST(Gas, DrainsOnlyTargetableBallsInItsRadius) {
  GasWorld w;
  GameObject& fresh = w.AddBall({1, 0});
  GameObject& atFloor = w.AddBall({-1, 0}, 0.2f);
  GameObject& outside = w.AddBall({5, 0});
  w.Step();
  w.GetScene().Destroy(w.HitWithCrate());
  // The first step only releases the cloud; the other ten drain, which takes the fresh ball to
  // 0.99.
  w.Step(11);
  EXPECT_NEAR(WeaponWorld::ScaleOf(fresh), 1.0f - 10 * 0.001f, 1e-5);
  EXPECT_FLOAT_EQ(WeaponWorld::ScaleOf(atFloor), 0.2f);
  EXPECT_FLOAT_EQ(WeaponWorld::ScaleOf(outside), 1.0f);
}

TEST(Gas, RangeUpgradesLengthenTheCloud) {
  GasWorld w;
  w.Upgrades().upgrade2Levels[Gas::kWeaponId] = 2;
  w.Step();
  ASSERT_NE(w.gas.Cloud(), nullptr);
  // Each level adds 0.7 to the base lifetime of 2.0: level 2 gives 3.4, level 3 gives 4.1.
  EXPECT_NEAR(w.gas.Cloud()->startLifetime, 2.0f + 7 * 0.2f, 1e-5);
  w.gas.UpgradeRange();
  EXPECT_NEAR(w.gas.Cloud()->startLifetime, 2.0f + 7 * 0.3f, 1e-5);
  w.gas.SetRange(0);
  EXPECT_NEAR(w.gas.Cloud()->startLifetime, 2.0f, 1e-6);
}
