/*
 * Checks how a flamethrower and its child flame share the work: the thrower picks a targetable
 * ball, while the flame turns to it, plays its particles and drains what its capsule holds. Each
 * test builds a FlameWorld and steps the simulation so that overlaps and the target settle before
 * it reads the public state of both components. The upgrade tests follow the capsule's size and
 * offset, which decide how far the flame reaches.
 */
#include <gtest/gtest.h>

#include "WeaponTestSupport.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/Physics.h"
#include "weapons/Flamethrower.h"
#include "weapons/Flames.h"

using namespace sf;
using namespace sf::test;

namespace {

// Members are initialised from top to bottom, each component from an object found before it, so
// the declaration order matters.
struct FlameWorld : WeaponWorld {
  GameObject& throwerObject = Place("Flamethrower");
  Flamethrower& thrower = *throwerObject.GetComponent<Flamethrower>();
  GameObject& flameObject = *throwerObject.FindChild("Flame");
  Flames& flame = *flameObject.GetComponent<Flames>();
};

}  // namespace

TEST(Flames, TurnsTheFlameToItsTarget) {
  struct Case {
    Vec2 at;
    float rotation;
  };
  // The flame points along +y at rotation 0, so the expected angle is the target's direction minus
  // 90: (1, 1) lies at 45 degrees and gives -45.
  for (Case c : {Case{{1, 0}, -90}, Case{{-1, 0}, 90}, Case{{0, -1}, 180}, Case{{1, 1}, -45}}) {
    SCOPED_TRACE(c.rotation);
    FlameWorld w;
    GameObject& ball = w.AddBall(c.at);
    w.Step(3);
    EXPECT_TRUE(w.flame.GetStatus());
    EXPECT_EQ(w.flame.currentTarget, ball.Handle());
    float r = w.flameObject.WorldRotation();
    // Angles a full turn apart count as equal: -180 against 180 differs by -360, which remainder
    // brings to 0.
    float diff = std::remainder(r - c.rotation, 360.0f);
    EXPECT_NEAR(diff, 0.0f, 1e-3) << r;
    ASSERT_NE(w.flameObject.GetComponent<ParticleSystem>(), nullptr);
    EXPECT_TRUE(w.flameObject.GetComponent<ParticleSystem>()->IsPlaying());
  }
}

// Whatever is inside the flame burns, including a ball at the floor and a body that is
// no ball; the flamethrower itself only chooses targetable balls.
TEST(Flames, BurnsEverythingInTheFlameBelowTheFloorToo) {
  FlameWorld w;
  GameObject& target = w.AddBall({1, 0});
  GameObject& atFloor = w.AddBall({1.4f, 0}, 0.2f);
  w.Step(3);
  ASSERT_EQ(w.thrower.target, target.Handle());
  ASSERT_EQ(w.flame.ballsInRadius.size(), 2u);
  w.Step(10);
  EXPECT_LT(WeaponWorld::ScaleOf(atFloor), 0.2f);
  // Ten steps at 0.001 give 0.19; the tolerance leaves room for burning that began during the
  // three steps above.
  EXPECT_NEAR(WeaponWorld::ScaleOf(atFloor), 0.2f - 10 * 0.001f, 2e-3);
  EXPECT_NEAR(0.2f - WeaponWorld::ScaleOf(atFloor), 1.0f - WeaponWorld::ScaleOf(target), 1e-5)
      << "both burn at the same rate";
  // Damage is reported as scale lost times 100, summed over both balls: a loss of 0.01 each makes
  // 2.
  EXPECT_NEAR(w.Damage(Flames::kWeaponId), 2 * (1.0f - WeaponWorld::ScaleOf(target)) * 100, 1e-3);
}

TEST(Flames, DoesNotFireAtABallAtTheFloorAlone) {
  FlameWorld w;
  GameObject& atFloor = w.AddBall({1, 0}, 0.2f);
  w.Step(10);
  EXPECT_TRUE(w.thrower.target.IsNull());
  EXPECT_FALSE(w.flame.GetStatus());
  EXPECT_FLOAT_EQ(WeaponWorld::ScaleOf(atFloor), 0.2f);
}

TEST(Flames, StopsFiringWhenItsTargetLeaves) {
  FlameWorld w;
  GameObject& target = w.AddBall({1, 0});
  w.Step(5);
  ASSERT_TRUE(w.flame.GetStatus());
  WeaponWorld::MoveTo(target, {5, 0});
  w.Step(2);
  EXPECT_FALSE(w.flame.GetStatus());
  EXPECT_TRUE(w.thrower.target.IsNull());
  EXPECT_FALSE(w.flameObject.GetComponent<ParticleSystem>()->IsPlaying());
  float after = WeaponWorld::ScaleOf(target);
  w.Step(5);
  EXPECT_FLOAT_EQ(WeaponWorld::ScaleOf(target), after);
}

TEST(Flames, ReshapesWithLengthAndWidth) {
  FlameWorld w;
  w.Upgrades().upgrade1Levels[Flames::kWeaponId] = 2;
  w.Upgrades().upgrade2Levels[Flames::kWeaponId] = 3;
  w.Upgrades().upgrade3Levels[Flames::kWeaponId] = 1;
  w.Step();
  auto& capsule = *w.flameObject.GetComponent<CapsuleCollider>();
  auto& effect = *w.flameObject.GetComponent<ParticleSystem>();
  EXPECT_NEAR(w.flame.DPSIncrease, 1.6f, 1e-6);
  // Level 1 of track 3 adds 0.1 to the width, and level 3 of track 2 adds 0.3 to the length of
  // 2.0. The offset grows by half the added length, so the near end stays at 0.65 - 1.15 = -0.5
  // while the far end moves from 1.5 to 1.8.
  EXPECT_NEAR(capsule.Size().x, 1.1f, 1e-6);
  EXPECT_NEAR(capsule.Size().y, 2.3f, 1e-6);
  EXPECT_NEAR(capsule.Offset().y, 0.65f, 1e-6);
  EXPECT_NEAR(effect.startLifetime, 0.39f, 1e-6);
  w.flame.UpgradeArea();
  EXPECT_NEAR(capsule.Size().x, 1.2f, 1e-6);
  EXPECT_NEAR(capsule.Offset().y, 0.65f, 1e-6);
  w.flame.SetRange(0);
  EXPECT_NEAR(capsule.Size().y, 2.0f, 1e-6);
  EXPECT_NEAR(capsule.Offset().y, 0.5f, 1e-6);
  EXPECT_NEAR(effect.startLifetime, 0.3f, 1e-6);
}

TEST(Flames, ALongerFlameReachesFurther) {
  FlameWorld w;
  GameObject& target = w.AddBall({1, 0});
  GameObject& far = w.AddBall({1.85f, 0});
  w.Step(4);
  EXPECT_EQ(w.flame.ballsInRadius.size(), 1u);
  // Five levels make the capsule 2.5 long at offset 0.75, which puts its far end at 0.75 + 1.25.
  for (int i = 0; i < 5; ++i) w.flame.UpgradeRange();  // reaches 2.0 instead of 1.5
  w.Step(2);
  EXPECT_EQ(w.flame.ballsInRadius.size(), 2u);
  (void)target;
  (void)far;
}
