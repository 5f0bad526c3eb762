#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "WeaponTestSupport.h"
#include "weapons/Gun.h"
#include "weapons/HomingBullet.h"

using namespace sf;
using namespace sf::test;

namespace {

struct GunWorld : WeaponWorld {
  GameObject& gunObject = Place("Gun");
  Gun& gun = *gunObject.GetComponent<Gun>();

  int BulletsInFlight() {
    int n = 0;
    for (ObjectHandle h : gunObject.Children())
      if (GameObject* c = Get(h); c && c->GetComponent<HomingBullet>()) ++n;
    return n;
  }
  /// Game times at which shots left, over `steps` fixed steps.
  std::vector<double> ShotTimes(int steps) {
    std::vector<double> times;
    ObjectHandle last = gun.currentBullet;
    for (int i = 0; i < steps; ++i) {
      Step();
      if (gun.currentBullet != last) {
        times.push_back(engine.Time().time);
        last = gun.currentBullet;
      }
    }
    return times;
  }
};

}  // namespace

TEST(Gun, AimsAtTheBallThatEnteredFirst) {
  GunWorld w;
  GameObject& a = w.AddBall({1, 0});
  // This step lists a before b exists. Added together, the two would have no order the test could
  // rely on.
  w.Step();
  GameObject& b = w.AddBall({-1, 0});
  w.Step(2);
  EXPECT_EQ(w.gun.target, a.Handle());
  EXPECT_EQ(w.gun.ballsInRadius.size(), 2u);
  (void)b;
}

// However the first ball stops being targetable, the next one in the list takes over
// from the following target choice, and the first does not win the aim back.
TEST(Gun, HandsTheAimToTheNextBallWhenTheFirstStopsBeingTargetable) {
  struct Case {
    const char* how;
    std::function<void(GunWorld&, GameObject&)> end;
  };
  const Case cases[] = {
      {"leaves the radius", [](GunWorld&, GameObject& a) { WeaponWorld::MoveTo(a, {5, 0}); }},
      {"reaches the floor", [](GunWorld&, GameObject& a) { a.SetLocalScale({0.2f, 0.2f, 1}); }},
      {"is removed", [](GunWorld& w, GameObject& a) { w.GetScene().Destroy(a); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    GunWorld w;
    GameObject& a = w.AddBall({1, 0});
    ObjectHandle ah = a.Handle();
    w.Step();
    GameObject& b = w.AddBall({-1, 0});
    w.Step(2);
    ASSERT_EQ(w.gun.target, ah);
    c.end(w, a);
    // Two steps, because a ball's leaving is reported at the end of one step and the gun acts on
    // it in the next.
    w.Step(2);
    EXPECT_EQ(w.gun.target, b.Handle());
  }
}

// A returning ball goes to the back of the list. After a leaves and re-enters, the order is b, a,
// and the aim stays with b.
TEST(Gun, KeepsTheLongerListedBallWhenTheFirstComesBack) {
  GunWorld w;
  GameObject& a = w.AddBall({1, 0});
  w.Step();
  GameObject& b = w.AddBall({-1, 0});
  w.Step(2);
  WeaponWorld::MoveTo(a, {5, 0});
  w.Step(2);
  WeaponWorld::MoveTo(a, {1, 0});
  w.Step(2);
  ASSERT_EQ(w.gun.ballsInRadius.size(), 2u);
  EXPECT_EQ(w.gun.ballsInRadius[0], b.Handle());
  EXPECT_EQ(w.gun.target, b.Handle());
}

TEST(Gun, WithAnEmptyRadiusDropsItsTargetAndHoldsFire) {
  GunWorld w;
  GameObject& a = w.AddBall({1, 0});
  w.Step(10);
  ASSERT_EQ(w.gun.target, a.Handle());
  ObjectHandle lastShot = w.gun.currentBullet;
  ASSERT_FALSE(lastShot.IsNull());
  WeaponWorld::MoveTo(a, {5, 0});
  w.Step(2);
  EXPECT_TRUE(w.gun.ballsInRadius.empty());
  EXPECT_TRUE(w.gun.target.IsNull());
  w.Step(100);  // long past the reload
  EXPECT_FALSE(w.gun.isReloading);
  // The handle still names the last shot although that bullet is gone, so an unchanged value means
  // that nothing was fired.
  EXPECT_EQ(w.gun.currentBullet, lastShot);
  EXPECT_EQ(w.BulletsInFlight(), 0);
}

TEST(Gun, ShotsLeaveNoCloserThanTheReloadWait) {
  struct Case {
    int speedLevel;
    double wait;
  };
  // A speed level takes 0.05 s off the 1 s wait: level 4 gives 1 - 0.2 = 0.8 and level 10 gives 1
  // - 0.5 = 0.5.
  for (Case c : {Case{0, 1.0}, Case{4, 0.8}, Case{10, 0.5}}) {
    SCOPED_TRACE(c.speedLevel);
    GunWorld w;
    w.Upgrades().upgrade3Levels[Gun::kWeaponId] = c.speedLevel;
    w.settings.gunDamage = 0.1f;  // the ball outlives the test
    w.AddBall({1, 0});
    // 250 steps are 5 s, room for at least three shots even at the longest wait.
    std::vector<double> shots = w.ShotTimes(250);
    ASSERT_GE(shots.size(), 3u);
    for (size_t i = 1; i < shots.size(); ++i) {
      double gap = shots[i] - shots[i - 1];
      EXPECT_GE(gap, c.wait - 1e-6);
      EXPECT_LE(gap, c.wait + 0.02 + 1e-6);  // the next shot leaves in the step after the wait
    }
  }
}

TEST(Gun, ASpeedUpgradeDuringAWaitShortensOnlyTheWaitsAfterIt) {
  GunWorld w;
  w.settings.gunDamage = 0.1f;
  w.AddBall({1, 0});
  std::vector<double> first = w.ShotTimes(3);
  ASSERT_EQ(first.size(), 1u);
  // These four levels arrive while the first wait is running. That wait keeps its 1.0 s and the
  // next shot follows a step later, at 1.02 s. The wait after it is 1 - 4 x 0.05 = 0.8 s, which
  // gives 0.82 s.
  for (int i = 0; i < 4; ++i) w.gun.UpgradeSpeed();
  std::vector<double> later = w.ShotTimes(150);
  ASSERT_GE(later.size(), 2u);
  EXPECT_NEAR(later[0] - first[0], 1.02, 1e-6);
  EXPECT_NEAR(later[1] - later[0], 0.82, 1e-6);
}

TEST(Gun, AHitReportsTheFullDamageEvenBelowTheFloor) {
  GunWorld w;
  // The hit takes 0.1 from 0.25 and leaves 0.15, under the floor of 0.2. The scale is not clamped
  // to the floor and the report is not cut to the 0.05 that lay above it. The z scale stays at 1.
  GameObject& a = w.AddBall({1, 0}, 0.25f);
  w.Step(10);  // shot in step 2, one unit flown at 0.2 a step
  EXPECT_NEAR(WeaponWorld::ScaleOf(a), 0.15f, 1e-6);
  EXPECT_NEAR(a.LocalScale().y, 0.15f, 1e-6);
  EXPECT_EQ(a.LocalScale().z, 1.0f);
  EXPECT_DOUBLE_EQ(w.Damage(Gun::kWeaponId), 10.0);
  w.Step(100);  // below the floor: no more shots
  EXPECT_DOUBLE_EQ(w.Damage(Gun::kWeaponId), 10.0);
}

TEST(Gun, DamageUpgradesAddAHitPointALevel) {
  GunWorld w;
  w.Upgrades().upgrade1Levels[Gun::kWeaponId] = 3;
  GameObject& a = w.AddBall({1, 0});
  w.Step(10);
  EXPECT_FLOAT_EQ(w.gun.damageIncrease, 3 * TrackStep(Gun::kWeaponId, 0));
  EXPECT_NEAR(WeaponWorld::ScaleOf(a), 1.0f - 0.13f, 1e-6);
  EXPECT_DOUBLE_EQ(w.Damage(Gun::kWeaponId), 13.0);
  w.gun.UpgradeDPS();
  EXPECT_FLOAT_EQ(w.gun.damageIncrease, 4 * TrackStep(Gun::kWeaponId, 0));
  w.gun.SetDPS(1);
  EXPECT_FLOAT_EQ(w.gun.damageIncrease, TrackStep(Gun::kWeaponId, 0));
}

// The gun's barrel angle is counted from the x axis, so below and left of the gun it
// lies beyond -180 degrees (the other kinds' barrels take the same direction as +135).
TEST(Gun, TurnsItsBarrelToItsTarget) {
  struct Case {
    Vec2 ball;
    float degrees;
  };
  for (Case c : {Case{{-1, 0}, 90.0f}, Case{{-0.6f, -0.6f}, -225.0f}}) {
    SCOPED_TRACE(c.degrees);
    GunWorld w;
    w.AddBall(c.ball);
    w.Step(3);
    GameObject* barrel = w.gunObject.FindChild("Barrel");
    ASSERT_NE(barrel, nullptr);
    EXPECT_NEAR(barrel->WorldRotation(), c.degrees, 1e-3);  // its up axis points at the ball
  }
}
