#include <gtest/gtest.h>

#include "WeaponTestSupport.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "weapons/Pump.h"
#include "weapons/WeaponKind.h"

using namespace sf;
using namespace sf::test;

namespace {

struct PumpWorld : WeaponWorld {
  PumpWorld() : WeaponWorld(WeaponTestSettings(), "contagion.json") {}
  GameObject& pumpObject = Place("Pump");
  Pump& pump = *pumpObject.GetComponent<Pump>();

  /// Sends the ball at the pump until it is hooked (the step of the contact is the
  /// last one run), then takes it far off.
  void Hook(GameObject& ball, Vec2 awayTo) {
    size_t before = pump.targets.size();
    for (int i = 0; i < 60 && pump.targets.size() == before; ++i) {
      Vec2 d = Vec2{0, 0} - ball.WorldPosition().XY();
      ball.GetComponent<RigidBody>()->SetVelocity(d * (1.0f / d.Length()));
      Step();
    }
    ASSERT_EQ(pump.targets.size(), before + 1);
    MoveTo(ball, awayTo);
    ball.GetComponent<RigidBody>()->SetVelocity({0, 0});
  }
};

constexpr float kRate = 10 / 10000.0f;

}  // namespace

// Hooked at the contact, drained while its time is above 0 wherever it goes, then let
// go with its hose: 4 s less 200 steps of 0.02 s, summed in single precision, is still
// a few ulps above 0, so it is drained 201 times.
TEST(Pump, DrainsAHookedBallForFourSecondsAfterItRollsAwayThenLetsGo) {
  PumpWorld w;
  GameObject& ball = w.AddBall({1.0f, 0});
  w.Hook(ball, {6, 0});
  ASSERT_EQ(w.pump.hoses.size(), 1u);
  ObjectHandle hose = w.pump.hoses[0];
  ASSERT_TRUE(w.GetScene().Exists(hose));
  EXPECT_EQ(w.GetScene().Get(hose)->Parent(), &w.pumpObject);
  EXPECT_FLOAT_EQ(w.pump.times[0], 4.0f);
  w.Step(200);
  ASSERT_EQ(w.pump.times.size(), 1u);
  EXPECT_GT(w.pump.times[0], 0.0f);
  w.Step();
  EXPECT_NEAR(WeaponWorld::ScaleOf(ball), 1.0f - 201 * kRate, 1e-5);
  EXPECT_NEAR(w.Damage(Pump::kWeaponId), 201 * 0.1, 1e-3);
  EXPECT_EQ(w.pump.targets.size(), 1u);
  w.Step();
  EXPECT_TRUE(w.pump.targets.empty());
  EXPECT_TRUE(w.pump.hoses.empty());
  EXPECT_TRUE(w.pump.times.empty());
  EXPECT_FALSE(w.GetScene().Exists(hose));
  EXPECT_NEAR(WeaponWorld::ScaleOf(ball), 1.0f - 201 * kRate, 1e-5);
}

// The hose runs from the pump to the ball, in world space.
TEST(Pump, TheHoseStretchesFromThePumpToTheBall) {
  PumpWorld w;
  GameObject& ball = w.AddBall({1.0f, 0});
  w.Hook(ball, {2, 3});
  w.Step();
  auto* line = w.GetScene().Get(w.pump.hoses[0])->GetComponent<LineRenderer>();
  ASSERT_NE(line, nullptr);
  std::vector<Vec2> pts = line->WorldPoints();
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_EQ(pts[0], (Vec2{0, 0}));
  EXPECT_NEAR(pts[1].x, 2, 1e-4);
  EXPECT_NEAR(pts[1].y, 3, 1e-4);
}

// A contact while hooked changes nothing; one after the release hooks anew, with a
// full time.
TEST(Pump, AttachesABallOnceAndAnewAfterItsRelease) {
  PumpWorld w;
  GameObject& ball = w.AddBall({1.0f, 0});
  w.Hook(ball, {1.0f, 0});
  w.Step(50);
  for (int i = 0; i < 20; ++i) {
    ball.GetComponent<RigidBody>()->SetVelocity({-1, 0});
    w.Step();
  }
  ASSERT_EQ(w.pump.targets.size(), 1u);
  EXPECT_NEAR(w.pump.times[0], 4.0f - 70 * 0.02f, 1e-4);
  WeaponWorld::MoveTo(ball, {1.0f, 0});
  w.Step(200);
  ASSERT_TRUE(w.pump.targets.empty());
  w.Upgrades().upgrade3Levels[Pump::kWeaponId] = 2;
  SetPlacedWeapons(w.GetScene(), Pump::kWeaponId, 2, 2);
  w.Hook(ball, {6, 0});
  EXPECT_FLOAT_EQ(w.pump.times[0], 5.0f) << "4 s + 0.5 s per level of track 3";
}

// A removed ball's hose is dropped at the next step; other hoses keep their places.
TEST(Pump, DropsTheHoseOfABallThatIsGone) {
  PumpWorld w;
  GameObject& a = w.AddBall({1.0f, 0});
  GameObject& b = w.AddBall({-1.0f, 0});
  w.Hook(a, {6, 0});
  w.Hook(b, {-6, 0});
  ASSERT_EQ(w.pump.hoses.size(), 2u);
  ObjectHandle hoseA = w.pump.hoses[0], hoseB = w.pump.hoses[1];
  w.GetScene().Destroy(a);
  w.Step();
  ASSERT_EQ(w.pump.targets.size(), 1u);
  EXPECT_EQ(w.pump.targets[0], b.Handle());
  EXPECT_EQ(w.pump.hoses[0], hoseB);
  EXPECT_FALSE(w.GetScene().Exists(hoseA));
  EXPECT_TRUE(w.GetScene().Exists(hoseB));
}

// The three tracks through the kind table, a purchase and a restore, with the boosted
// rate on a ball that has lost half its points; a fresh pump reads the levels.
TEST(Pump, TracksRaiseRateBoostAndTime) {
  PumpWorld w;
  w.Step();
  UpgradePlacedWeapons(w.GetScene(), Pump::kWeaponId, 0);
  UpgradePlacedWeapons(w.GetScene(), Pump::kWeaponId, 1);
  UpgradePlacedWeapons(w.GetScene(), Pump::kWeaponId, 2);
  EXPECT_NEAR(w.pump.DPSIncrease, 0.7f, 1e-6);
  EXPECT_NEAR(w.pump.damageBoost, 0.7f, 1e-6);
  EXPECT_NEAR(w.pump.timeIncrease, 0.5f, 1e-6);
  SetPlacedWeapons(w.GetScene(), Pump::kWeaponId, 0, 3);
  EXPECT_NEAR(w.pump.DPSIncrease, 2.1f, 1e-6);
  GameObject& ball = w.AddBall({1.0f, 0}, 0.5f);
  w.Hook(ball, {6, 0});
  float s = WeaponWorld::ScaleOf(ball);
  w.Step();
  EXPECT_NEAR(WeaponWorld::ScaleOf(ball), s - (10 + 2.1f + 0.7f * (1 - s)) / 10000.0f, 1e-6);

  w.Upgrades().upgrade2Levels[Pump::kWeaponId] = 4;
  GameObject& fresh = w.Place("Pump", {20, 0});
  w.Step();
  EXPECT_NEAR(fresh.GetComponent<Pump>()->damageBoost, 2.8f, 1e-5);
}

// Removing the pump takes its hoses along.
TEST(Pump, HosesGoWithThePump) {
  PumpWorld w;
  GameObject& ball = w.AddBall({1.0f, 0});
  w.Hook(ball, {6, 0});
  ObjectHandle hose = w.pump.hoses[0];
  w.GetScene().Destroy(w.pumpObject);
  w.Step();
  EXPECT_FALSE(w.GetScene().Exists(hose));
  EXPECT_TRUE(ball.IsAlive());
}
