/*
 * Runs the shocker in the summoning fixture and watches its pulses through ball scales, the damage
 * total and its public state. Balls enter through the real trigger, so tests step the engine
 * before expecting a hit. With the fixture's settings a hit takes 10 points, or 0.1 of scale, and
 * the reload lasts 1 s.
 */
#include <gtest/gtest.h>

#include "SummoningTestSupport.h"
#include "weapons/Shocker.h"

using namespace sf;
using namespace sf::test;

namespace {

struct ShockerWorld : SummoningWorld {
  // The base class has loaded the scene by the time this runs, and shocker below reads this
  // member, so their order matters.
  GameObject& shockerObject = Place("Shocker");
  Shocker& shocker = *shockerObject.GetComponent<Shocker>();
};

}  // namespace

// One pulse: every targetable ball inside loses a hit with one report each; a ball at
// the floor exactly, and one outside the radius, are left alone.
TEST(Shocker, APulseHitsEveryTargetableBallInItsRadiusAndNoneAtTheFloor) {
  ShockerWorld w;
  GameObject& a = w.AddBall({1, 0});
  GameObject& b = w.AddBall({-1, 0.5f});
  GameObject& floor = w.AddBall({0, 1}, 0.2f);
  GameObject& outside = w.AddBall({4, 0});
  // The first step lets the trigger report the balls; the second lets the pulse act on them.
  w.Step(2);
  // The floor ball counts as inside: the radius list holds it, and only the pulse passes it over.
  EXPECT_EQ(w.shocker.ballsInRadius.size(), 3u);
  EXPECT_NEAR(WeaponWorld::ScaleOf(a), 0.9f, 1e-6);
  EXPECT_NEAR(b.LocalScale().y, 0.9f, 1e-6);
  EXPECT_FLOAT_EQ(WeaponWorld::ScaleOf(floor), 0.2f);
  EXPECT_FLOAT_EQ(WeaponWorld::ScaleOf(outside), 1.0f);
  // Two hits of 10; the floor ball adds nothing to the report.
  EXPECT_DOUBLE_EQ(w.Damage(Shocker::kWeaponId), 20.0);
  EXPECT_TRUE(w.shocker.isReloading);
  EXPECT_TRUE(w.shocker.ShockShown());
  // Ten steps of 0.02 s make 0.2 s, and one more gets past the end.
  w.Step(11);
  EXPECT_FALSE(w.shocker.ShockShown()) << "the shock wave shows for 0.2 s";
}

TEST(Shocker, ABallAtTheFloorAloneNeverFiresAPulse) {
  ShockerWorld w;
  w.AddBall({1, 0}, 0.2f);
  // Two seconds, twice the reload, so a late pulse would show too.
  w.Step(100);
  EXPECT_FALSE(w.shocker.isReloading);
  EXPECT_EQ(w.Damage(Shocker::kWeaponId), 0.0);
}

// The target found during a reload is kept; when the reload ends the pulse fires even
// though that ball has left, hits nothing, and starts the next reload all the same.
TEST(Shocker, APulseWithNoTargetableBallLeftStillStartsAReload) {
  ShockerWorld w;
  GameObject& a = w.AddBall({1, 0});
  w.Step(3);
  ASSERT_TRUE(w.shocker.isReloading);
  ASSERT_EQ(w.shocker.target, a.Handle()) << "found again during the reload";
  WeaponWorld::MoveTo(a, {5, 0});
  // Gives the trigger time to report that the ball has left.
  w.Step(2);
  ASSERT_TRUE(w.shocker.ballsInRadius.empty());
  int steps = 0;
  // The cap stops a reload that never ends from hanging the test; a normal one takes about 50
  // steps.
  while (w.shocker.isReloading && steps < 100) {
    w.Step();
    ++steps;
  }
  // The loop stops on the step that clears isReloading; the pulse at the kept target comes on the
  // next one.
  w.Step();
  EXPECT_TRUE(w.shocker.isReloading) << "a pulse with nothing to hit reloads";
  EXPECT_TRUE(w.shocker.target.IsNull());
  EXPECT_NEAR(WeaponWorld::ScaleOf(a), 0.9f, 1e-6) << "hit by the first pulse only";
  EXPECT_DOUBLE_EQ(w.Damage(Shocker::kWeaponId), 10.0);
}

TEST(Shocker, TracksSetDamageReloadAndRangeAndTheShockFollowsRangePurchases) {
  ShockerWorld w;
  // Set before the first step, where the new shocker picks up its levels.
  w.Upgrades().upgrade1Levels[Shocker::kWeaponId] = 2;
  w.Upgrades().upgrade2Levels[Shocker::kWeaponId] = 3;
  w.Upgrades().upgrade3Levels[Shocker::kWeaponId] = 1;
  w.Step();
  EXPECT_FLOAT_EQ(w.shocker.damageIncrease, 2 * TrackStep(Shocker::kWeaponId, 0));
  EXPECT_FLOAT_EQ(w.shocker.speedIncrese, 3 * TrackStep(Shocker::kWeaponId, 1));
  EXPECT_FLOAT_EQ(w.shocker.rangeIncrease, TrackStep(Shocker::kWeaponId, 2));
  GameObject* check = w.shockerObject.FindChild("BallCheck");
  GameObject* shock = w.shockerObject.FindChild("Shock");
  // Base reach 2 plus 0.2 for one level; two levels give 2.4 below, and five give 3.
  EXPECT_FLOAT_EQ(check->GetComponent<CircleCollider>()->Radius(), 2.2f);
  EXPECT_FLOAT_EQ(shock->LocalScale().x, 0.75f);
  w.Upgrades().upgrade3Levels[Shocker::kWeaponId] = 2;
  w.shocker.UpgradeRange();
  EXPECT_FLOAT_EQ(check->GetComponent<CircleCollider>()->Radius(), 2.4f);
  EXPECT_FLOAT_EQ(w.shockerObject.FindChild("Radius")->LocalScale().x, 2.4f);
  EXPECT_FLOAT_EQ(shock->LocalScale().x, 0.9f);
  w.shocker.SetRange(5);
  EXPECT_FLOAT_EQ(check->GetComponent<CircleCollider>()->Radius(), 3.0f);
  EXPECT_FLOAT_EQ(shock->LocalScale().x, 0.9f) << "a restore leaves the shock as it is";
}

TEST(Shocker, ReloadsForItsReloadLessItsSpeedIncrease) {
  ShockerWorld w;
  // Each hit takes only 0.001 of scale, so the ball stays far above the 0.2 floor throughout.
  w.settings.shockerDamage = 0.1f;
  w.Upgrades().upgrade2Levels[Shocker::kWeaponId] = 5;
  w.AddBall({1, 0});
  std::vector<double> pulses;
  double last = 0;
  for (int i = 0; i < 120; ++i) {
    w.Step();
    double d = w.Damage(Shocker::kWeaponId);
    // A change in the damage total marks the step in which a pulse landed.
    if (d != last) pulses.push_back(w.engine.Time().time);
    last = d;
  }
  ASSERT_GE(pulses.size(), 3u);
  // This is 26 steps of 0.02 s; the interval includes the extra step between the reload's end and
  // the next pulse.
  EXPECT_NEAR(pulses[2] - pulses[1], 0.52, 1e-6);
}
