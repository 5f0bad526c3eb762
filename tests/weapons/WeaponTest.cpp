/*
 * Runs the behaviour shared by weapons with a reach over five kinds, using a small table of
 * functions that hides each kind's component type. It covers range upgrades, levels read at start,
 * removed balls and the hit-point floor, then the damage totals and their label. Each case builds
 * its own WeaponWorld, where nothing falls and balls stay where they are put.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "WeaponTestSupport.h"
#include "platform/physics/Physics.h"
#include "platform/render/TextLabel.h"
#include "weapons/Flamethrower.h"
#include "weapons/Gas.h"
#include "weapons/Gun.h"
#include "weapons/Laser.h"
#include "weapons/Saw.h"

using namespace sf;
using namespace sf::test;

namespace {

/// How each radius kind is reached through the shared model.
struct Kind {
  // Used both as the name of the fixture template to place and as the label in failure traces.
  std::string name;
  std::function<Weapon&(GameObject&)> weapon;
  std::function<void(GameObject&)> upgradeRange;
  std::function<void(GameObject&, int)> setRange;
};

template <class K>
Kind KindOf(std::string name) {
  // The return type is written out because the lambda would otherwise deduce a plain K and return
  // a copy of the component.
  return {name, [](GameObject& o) -> Weapon& { return *o.GetComponent<K>(); },
          [](GameObject& o) { o.GetComponent<K>()->UpgradeRange(); },
          [](GameObject& o, int level) { o.GetComponent<K>()->SetRange(level); }};
}

std::vector<Kind> RadiusKinds() {
  return {KindOf<Gun>("Gun"), KindOf<Laser>("Laser"), KindOf<Gas>("Gas"), KindOf<Flamethrower>("Flamethrower"),
          KindOf<Saw>("Saw")};
}

float TriggerRadius(GameObject& weapon) {
  return weapon.FindChild("BallCheck")->GetComponent<CircleCollider>()->Radius();
}
Vec3 DisplayScale(GameObject& weapon) { return weapon.FindChild("Radius")->LocalScale(); }

}  // namespace

TEST(Weapon, RangeUpgradesGrowTheTriggerAndTheDisplayTogether) {
  for (const Kind& k : RadiusKinds()) {
    SCOPED_TRACE(k.name);
    WeaponWorld w;
    GameObject& o = w.Place(k.name);
    GameObject& ball = w.AddBall({2.35f, 0});  // its edge is 0.1 outside the reach
    w.Step(2);
    EXPECT_FLOAT_EQ(TriggerRadius(o), 2.0f);
    EXPECT_EQ(DisplayScale(o), Vec3(2.0f, 2.0f, 1.0f));
    EXPECT_TRUE(k.weapon(o).ballsInRadius.empty());
    for (int level = 1; level <= 3; ++level) {
      k.upgradeRange(o);
      float r = 2.0f + 0.1f * float(level);
      EXPECT_NEAR(TriggerRadius(o), r, 1e-5);
      EXPECT_NEAR(DisplayScale(o).x, r, 1e-5);
      EXPECT_NEAR(DisplayScale(o).y, r, 1e-5);
      EXPECT_EQ(DisplayScale(o).z, 1.0f);
    }
    // At level 3 the reach is 2.3, past the ball's near edge at 2.1; the steps let the physics
    // report the overlap.
    w.Step(2);
    ASSERT_EQ(k.weapon(o).ballsInRadius.size(), 1u) << "the grown trigger reaches the ball";
    EXPECT_EQ(k.weapon(o).ballsInRadius[0], ball.Handle());
    // Setting level 5 counts from the base reach, 2 + 5 x 0.1 = 2.5, and not on top of the three
    // upgrades.
    k.setRange(o, 5);
    EXPECT_NEAR(TriggerRadius(o), 2.5f, 1e-5);
    EXPECT_NEAR(DisplayScale(o).x, 2.5f, 1e-5);
  }
}

TEST(Weapon, ReadsTheRangeLevelWhenItStarts) {
  for (const Kind& k : RadiusKinds()) {
    SCOPED_TRACE(k.name);
    WeaponWorld w;
    w.Upgrades().upgrade2Levels = {};
    // Kind carries no weapon id, so all kinds get level 4. This has to come before Place and the
    // step, because the level is read at start.
    for (int id = 0; id < 18; ++id) w.Upgrades().upgrade2Levels[size_t(id)] = 4;
    GameObject& o = w.Place(k.name);
    w.Step();
    EXPECT_NEAR(TriggerRadius(o), 2.4f, 1e-5);
    EXPECT_NEAR(DisplayScale(o).y, 2.4f, 1e-5);
  }
}

TEST(Weapon, ABallRemovedInsideTheRadiusIsTakenOffTheList) {
  for (const Kind& k : RadiusKinds()) {
    SCOPED_TRACE(k.name);
    WeaponWorld w;
    GameObject& o = w.Place(k.name);
    GameObject& gone = w.AddBall({1, 0});
    GameObject& stays = w.AddBall({-1, 0});
    w.Step(2);
    ASSERT_EQ(k.weapon(o).ballsInRadius.size(), 2u);
    // The ball does not leave the trigger by moving, so the list must follow destruction as well.
    w.GetScene().Destroy(gone);
    w.Step();
    ASSERT_EQ(k.weapon(o).ballsInRadius.size(), 1u);
    EXPECT_EQ(k.weapon(o).ballsInRadius[0], stays.Handle());
  }
}

// A ball exactly at the floor is left alone by every kind; one just above it is
// chosen and drained.
TEST(Weapon, TargetsOnlyBallsStrictlyAboveTheFloor) {
  for (const Kind& k : RadiusKinds()) {
    // 0.2 is exactly the floor of 20 hit points; 0.2003 lies above it by less than one drain step
    // of 0.001, so the pair probes the edge closely.
    for (float scale : {0.2f, 0.2003f}) {
      SCOPED_TRACE(k.name + " at scale " + std::to_string(scale));
      WeaponWorld w;
      GameObject& o = w.Place(k.name);
      GameObject& ball = w.AddBall({1, 0}, scale);
      if (Gas* gas = o.GetComponent<Gas>()) {
        w.Step();
        gas->isDamaging = true;  // the cloud is out
      }
      w.Step(12);
      bool aboveFloor = scale > 0.2f;
      EXPECT_EQ(WeaponWorld::ScaleOf(ball) < scale, aboveFloor);
      if (Gun* gun = o.GetComponent<Gun>()) {
        EXPECT_EQ(gun->currentBullet.IsNull(), !aboveFloor);
      }
    }
  }
}

TEST(Weapon, HitReportsAddUpPerKindAndRewriteTheDamageLabel) {
  WeaponWorld w;
  w.Place("Laser", {0, 0});
  // Ten units apart with a reach of 2, each weapon can reach only its own ball, which keeps the
  // two totals separate.
  w.Place("Saw", {10, 0});
  w.AddBall({1, 0});
  w.AddBall({11, 0});
  w.Step(101);  // each drains from step 2 on: 100 steps of 0.1
  EXPECT_NEAR(w.Damage(Laser::kWeaponId), 10.0, 1e-4);
  EXPECT_NEAR(w.Damage(Saw::kWeaponId), 10.0, 1e-4);
  EXPECT_DOUBLE_EQ(w.Damage(Gun::kWeaponId), 0.0);
  GameObject* label = w.GetScene().FindPath("Labels/Laser");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<TextLabel>()->text, "Total damage dealt: 10");
}
