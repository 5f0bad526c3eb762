#include <gtest/gtest.h>

#include <string_view>

#include "ProjectileTestSupport.h"
#include "WeaponTestSupport.h"
#include "weapons/Gun.h"
#include "weapons/HomingBullet.h"
#include "weapons/Minigun.h"

using namespace sf;
using namespace sf::test;

namespace {

struct FlightWorld : WeaponWorld {
  GameObject& gunObject = Place("Gun");
  // Declared after gunObject because members are initialised in order and this one reads the
  // placed object.
  Gun& gun = *gunObject.GetComponent<Gun>();

  // Gives null before the first shot and again once the latest bullet has been removed.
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
  // Three steps at 0.2 make 0.6, so the step in which the shot leaves adds no travel.
  w.Step(3);
  EXPECT_NEAR(bullet->WorldPosition().x, 0.6f, 1e-5);
  EXPECT_NEAR(bullet->WorldPosition().y, 0.0f, 1e-5);
}

namespace {

enum class Then { StaysInside, LeavesAnotherBallInside, LeavesAlone, IsRemoved };

struct ArrivalCase {
  const char* name;
  Then then;
  bool ballHit;   // the ball the bullet flew to loses one hit
  bool otherHit;  // the other ball, inside the radius, loses one hit
  bool reported;
};

// The gun and the minigun share the homing bullet: on arrival the hit lands on the
// weapon's target at that moment, whichever ball that is, or nowhere.
constexpr ArrivalCase kArrivalCases[] = {
    {"aim unchanged: its ball is hit", Then::StaysInside, true, false, true},
    {"aim changed to another ball: that ball is hit", Then::LeavesAnotherBallInside, false, true, true},
    {"no target at arrival: no hit, no report", Then::LeavesAlone, false, false, false},
    {"ball gone: removed without a hit", Then::IsRemoved, false, false, false},
};

// One bullet at a ball 1.5 to the right, then what the case says; `damage` is one hit.
template <class World, class Kind>
void CheckArrivals(std::string_view kind, float damage, GameSettings settings) {
  for (const ArrivalCase& c : kArrivalCases) {
    SCOPED_TRACE(c.name);
    World w(settings);
    GameObject& weaponObject = w.Place(kind);
    Kind& weapon = *weaponObject.template GetComponent<Kind>();
    GameObject& ball = w.AddBall({1.5f, 0});
    w.Step();
    GameObject* other = c.then == Then::LeavesAnotherBallInside ? &w.AddBall({-1, 0}) : nullptr;
    w.Step();
    ObjectHandle bullet = weapon.currentBullet;
    ASSERT_NE(w.Get(bullet), nullptr);
    ASSERT_EQ(weapon.target, ball.Handle());
    if (c.then == Then::LeavesAlone || c.then == Then::LeavesAnotherBallInside) World::MoveTo(ball, {3.5f, 0});
    if (c.then == Then::IsRemoved) w.GetScene().Destroy(ball);
    bool seenOutside = false;
    for (int i = 0; i < 30 && w.Get(bullet); ++i) {
      w.Step();
      if (GameObject* b = w.Get(bullet)) seenOutside |= b->WorldPosition().x > 2.0f;
    }
    EXPECT_EQ(w.Get(bullet), nullptr) << "the bullet is removed on arrival";
    EXPECT_EQ(seenOutside, c.then == Then::LeavesAlone || c.then == Then::LeavesAnotherBallInside)
        << "the bullet follows its ball out of the radius";
    if (c.then != Then::IsRemoved) {
      EXPECT_NEAR(World::ScaleOf(ball), c.ballHit ? 1.0f - damage / 100 : 1.0f, 1e-6);
    }
    if (other) {
      EXPECT_EQ(weapon.target, other->Handle()) << "the weapon has turned to the other ball";
      EXPECT_NEAR(World::ScaleOf(*other), c.otherHit ? 1.0f - damage / 100 : 1.0f, 1e-6);
    }
    EXPECT_NEAR(w.Damage(Kind::kWeaponId), c.reported ? double(damage) : 0.0, 1e-6);
  }
}

}  // namespace

TEST(GunBullet, OnArrivalHitsTheGunsTargetOfThatMoment) {
  GameSettings s = WeaponTestSettings();
  s.gunReload = 5;  // one bullet in flight
  CheckArrivals<WeaponWorld, Gun>("Gun", s.gunDamage, s);
}

TEST(GunBullet, OnArrivalHitsTheMinigunsTargetOfThatMoment) {
  GameSettings s = ProjectileTestSettings();
  s.minigunReload = 5;  // one bullet in flight
  CheckArrivals<ProjectileWorld, Minigun>("Minigun", s.minigunDamage, s);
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
  // About 0.6 of the 1.5 units are flown by now. The remaining 0.9 leaves the gun some steps to
  // list the ball and aim at it again before the hit is decided.
  for (int i = 0; i < 30 && w.Get(bullet); ++i) w.Step();
  EXPECT_EQ(w.Get(bullet), nullptr);
  EXPECT_NEAR(WeaponWorld::ScaleOf(ball), 0.9f, 1e-6);
  EXPECT_DOUBLE_EQ(w.Damage(Gun::kWeaponId), 10.0);
}
