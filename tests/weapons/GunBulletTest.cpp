#include <gtest/gtest.h>

#include "WeaponTestSupport.h"
#include "weapons/Gun.h"
#include "weapons/HomingBullet.h"

using namespace sf;
using namespace sf::test;

namespace {

struct FlightWorld : WeaponWorld {
  GameObject& gunObject = Place("Gun");
  Gun& gun = *gunObject.GetComponent<Gun>();

  GameObject* Bullet() { return Get(gun.currentBullet); }
};

}  // namespace

TEST(GunBullet, FliesAFifthOfAUnitEachStep) {
  FlightWorld w;
  w.AddBall({1.5f, 0});
  w.Step(2);  // the shot leaves in step 2, from the gun's position
  GameObject* bullet = w.Bullet();
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->Parent(), &w.gunObject);
  EXPECT_NEAR(bullet->WorldPosition().x, 0.0f, 1e-6);
  w.Step(3);
  EXPECT_NEAR(bullet->WorldPosition().x, 0.6f, 1e-5);
  EXPECT_NEAR(bullet->WorldPosition().y, 0.0f, 1e-5);
}

// The bullet follows its ball out of the radius; its hit counts only if the gun still
// aims at that ball when it arrives, and never lands on another ball.
TEST(GunBullet, HitsOnlyIfTheGunStillAimsAtItsBallOnArrival) {
  enum class Then { StaysInside, LeavesAlone, LeavesAnotherBallInside };
  struct Case {
    const char* name;
    Then then;
    float ballLoss;
    float otherLoss;
    double reported;
  };
  const Case cases[] = {
      {"ball stays inside", Then::StaysInside, 0.1f, 0, 10},
      {"ball leaves, radius empty", Then::LeavesAlone, 0, 0, 0},
      {"ball leaves, another inside", Then::LeavesAnotherBallInside, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlightWorld w;
    GameObject& ball = w.AddBall({1.5f, 0});
    w.Step();
    GameObject* other = c.then == Then::LeavesAnotherBallInside ? &w.AddBall({-1, 0}) : nullptr;
    w.Step();
    ASSERT_NE(w.Bullet(), nullptr);
    ObjectHandle bullet = w.gun.currentBullet;
    if (c.then != Then::StaysInside) WeaponWorld::MoveTo(ball, {3.5f, 0});
    bool seenOutside = false;
    for (int i = 0; i < 30 && w.Get(bullet); ++i) {
      w.Step();
      if (GameObject* b = w.Get(bullet)) seenOutside |= b->WorldPosition().x > 2.0f;
    }
    EXPECT_EQ(w.Get(bullet), nullptr) << "the bullet is removed on arrival";
    EXPECT_EQ(seenOutside, c.then != Then::StaysInside);
    EXPECT_NEAR(WeaponWorld::ScaleOf(ball), 1.0f - c.ballLoss, 1e-6);
    if (other) {
      EXPECT_NEAR(WeaponWorld::ScaleOf(*other), 1.0f - c.otherLoss, 1e-6);
      EXPECT_EQ(w.gun.target, other->Handle()) << "the gun has turned to the other ball";
    }
    EXPECT_DOUBLE_EQ(w.Damage(Gun::kWeaponId), c.reported);
  }
}

TEST(GunBullet, IsRemovedWithoutAHitWhenItsBallIsGone) {
  FlightWorld w;
  GameObject& ball = w.AddBall({1.5f, 0});
  w.Step(3);
  ObjectHandle bullet = w.gun.currentBullet;
  ASSERT_NE(w.Get(bullet), nullptr);
  w.GetScene().Destroy(ball);
  w.Step();
  EXPECT_EQ(w.Get(bullet), nullptr);
  EXPECT_DOUBLE_EQ(w.Damage(Gun::kWeaponId), 0.0);
}

TEST(GunBullet, SeveralInFlightEachFollowTheirOwnBall) {
  FlightWorld w;
  w.settings.gunReload = 0.04f;  // a shot every third step
  GameObject& a = w.AddBall({1.9f, 0});
  w.Step(3);
  ObjectHandle first = w.gun.currentBullet;
  a.SetLocalScale({0.2f, 0.2f, 1});  // a sinks to the floor: the gun turns to b
  GameObject& b = w.AddBall({0, 1.9f});
  w.Step(4);
  ObjectHandle second = w.gun.currentBullet;
  ASSERT_NE(first, second);
  ASSERT_NE(w.Get(first), nullptr);
  ASSERT_NE(w.Get(second), nullptr);
  EXPECT_EQ(w.Get(first)->GetComponent<HomingBullet>()->currentTarget, a.Handle());
  EXPECT_EQ(w.Get(second)->GetComponent<HomingBullet>()->currentTarget, b.Handle());
  EXPECT_GT(w.Get(first)->WorldPosition().x, 0.1f);
  EXPECT_GT(w.Get(second)->WorldPosition().y, 0.1f);
}

TEST(GunBullet, HitsItsBallWhenTheGunAimsAtItAgainOnArrival) {
  FlightWorld w;
  GameObject& ball = w.AddBall({1.5f, 0});
  w.Step(2);
  ObjectHandle bullet = w.gun.currentBullet;
  ASSERT_NE(w.Get(bullet), nullptr);
  WeaponWorld::MoveTo(ball, {3.0f, 0});  // out, and the gun lets go of it
  w.Step(3);
  ASSERT_TRUE(w.gun.target.IsNull());
  WeaponWorld::MoveTo(ball, {1.5f, 0});  // back in before the bullet arrives
  for (int i = 0; i < 30 && w.Get(bullet); ++i) w.Step();
  EXPECT_EQ(w.Get(bullet), nullptr);
  EXPECT_NEAR(WeaponWorld::ScaleOf(ball), 0.9f, 1e-6);
  EXPECT_DOUBLE_EQ(w.Damage(Gun::kWeaponId), 10.0);
}
