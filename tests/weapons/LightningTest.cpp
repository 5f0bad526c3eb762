/*
 * Checks the lightning's cycle of pick, strike and reload, and the bolt drawn for a strike. A
 * strike damages the ball at once; the bolt is a separate child object that redraws its line every
 * 0.05 s and disappears after 0.2 s. The next target is picked in the step after a strike and kept
 * through the reload. Step counts are chosen against these times, so changing one of them can move
 * a check past a redraw, a removal or the next strike.
 */
#include <gtest/gtest.h>

#include <map>

#include "SummoningTestSupport.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "weapons/Bolt.h"
#include "weapons/Lightning.h"

using namespace sf;
using namespace sf::test;

namespace {

struct LightningWorld : SummoningWorld {
  // Tests that need another damage or reload pass their settings here, so that they are in place
  // before the lightning is created.
  explicit LightningWorld(GameSettings s = SummoningTestSettings()) : SummoningWorld(s) {}
  GameObject& lightningObject = Place("Lightning");
  Lightning& lightning = *lightningObject.GetComponent<Lightning>();

  GameObject* ShownBolt() { return Get(lightning.curBolt); }
};

}  // namespace

TEST(Lightning, StrikesOnceAReloadAndDrawsABoltToTheBall) {
  LightningWorld w;
  GameObject& ball = w.AddBall({1.5f, 0.5f});
  w.Step(2);
  EXPECT_NEAR(WeaponWorld::ScaleOf(ball), 0.9f, 1e-6);
  EXPECT_DOUBLE_EQ(w.Damage(Lightning::kWeaponId), 10.0);
  EXPECT_FALSE(w.lightning.canAttack);
  GameObject* bolt = w.ShownBolt();
  ASSERT_NE(bolt, nullptr);
  EXPECT_EQ(bolt->Parent(), &w.lightningObject);
  Bolt& b = *bolt->GetComponent<Bolt>();
  EXPECT_EQ(b.StartObject, w.lightningObject.Handle());
  EXPECT_EQ(b.EndObject, ball.Handle());
  w.Step();
  LineRenderer& line = *bolt->GetComponent<LineRenderer>();
  // Each generation splits every segment in two, from 1 to 2, 4 and 8 segments, which have 9
  // points.
  ASSERT_EQ(line.PositionCount(), 9) << "three generations";
  EXPECT_EQ(line.points.front(), Vec2(0, 0));
  EXPECT_EQ(line.points.back(), Vec2(1.5f, 0.5f));
  std::vector<Vec2> first = line.points;
  // Three steps are 0.06 s, just past one redraw interval.
  w.Step(3);
  EXPECT_NE(line.points, first) << "a new shape every 0.05 s";
  // The bolt is removed during the steps that follow, so the pointer must not be used after them;
  // the handle can still be asked.
  ObjectHandle shown = bolt->Handle();
  w.Step(7);
  EXPECT_EQ(w.Get(shown), nullptr) << "removed 0.2 s after the strike";
  // This makes 53 steps in all, 1.02 s after the strike in step 2, so the second strike has landed
  // and a third has not.
  w.Step(40);
  EXPECT_NEAR(WeaponWorld::ScaleOf(ball), 0.8f, 1e-6) << "the next strike after the reload";
}

// The lightning looks for the main camera once and hands it to each bolt: a bolt under
// the scene's camera stays flat, one in a scene without a camera does not.
TEST(Lightning, ItsBoltsAreFlatExactlyWhenTheSceneHasACamera) {
  for (bool camera : {false, true}) {
    SCOPED_TRACE(camera ? "with a camera" : "without a camera");
    LightningWorld w;
    // Added before the first step, so the camera is already there when the lightning looks for it.
    if (camera) w.GetScene().CreateObject("Camera").AddComponent<Camera>();
    w.AddBall({1.5f, 0.5f});
    w.Step(2);
    GameObject* bolt = w.ShownBolt();
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->GetComponent<Bolt>()->orthographic, camera);
    // The second bolt must be caught within its 0.2 s of display. It shows that the result of the
    // single camera search also reaches later bolts.
    w.Step(60);
    bolt = w.ShownBolt();
    ASSERT_NE(bolt, nullptr) << "a second strike";
    EXPECT_EQ(bolt->GetComponent<Bolt>()->orthographic, camera);
  }
}

// The ball is removed while its bolt is shown: the bolt goes on drawing to where the
// ball last was, not to the origin.
TEST(Lightning, ABoltWhoseBallIsRemovedDrawsToTheBallsLastPosition) {
  LightningWorld w;
  GameObject& ball = w.AddBall({1.5f, -0.5f});
  // The strike falls in step 2 and the line is drawn in step 3, so there is a shape to compare
  // with before the ball goes.
  w.Step(3);
  GameObject* bolt = w.ShownBolt();
  ASSERT_NE(bolt, nullptr);
  LineRenderer& line = *bolt->GetComponent<LineRenderer>();
  w.GetScene().Destroy(ball);
  std::vector<Vec2> before = line.points;
  // Long enough for a redraw at 0.05 s, but only 0.08 s after the strike, so the bolt is still
  // shown.
  w.Step(3);
  ASSERT_TRUE(w.ShownBolt());
  EXPECT_NE(line.points, before);
  EXPECT_EQ(line.points.back(), Vec2(1.5f, -0.5f));
}

// Seeded: over many strikes every targetable ball in the radius is struck, and the one
// at the floor never is.
TEST(Lightning, ChoosesAmongTheTargetableBallsOnly) {
  GameSettings s = SummoningTestSettings();
  s.lightningDamage = 0.01f;  // the balls outlive the test
  s.lightningReload = 0.0f;   // a strike every other step
  LightningWorld w(s);
  std::vector<GameObject*> balls;
  for (Vec2 p : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) balls.push_back(&w.AddBall(p));
  // In reach but exactly at the floor. The lightning does not strike such a ball, whereas a bee
  // still drains one.
  GameObject& floor = w.AddBall({1, 1}, 0.2f);
  w.Step(600);
  int total = 0;
  for (GameObject* b : balls) {
    // A strike takes 0.01 / 100 = 0.0001 of scale, so the lost scale divided by that gives the
    // number of strikes; rounding absorbs the float error.
    int strikes = int(std::lround((1.0f - WeaponWorld::ScaleOf(*b)) / 0.0001f));
    EXPECT_GE(strikes, 25) << b->WorldPosition().x << ", " << b->WorldPosition().y;
    total += strikes;
  }
  EXPECT_GE(total, 150);
  EXPECT_FLOAT_EQ(WeaponWorld::ScaleOf(floor), 0.2f);
  EXPECT_NEAR(w.Damage(Lightning::kWeaponId), total * 0.01, 0.05);
}

TEST(Lightning, APickLandingOnABallAtTheFloorTakesTheShownBoltAway) {
  LightningWorld w;
  GameObject& ball = w.AddBall({1, 0});
  w.Step(2);
  ASSERT_NE(w.ShownBolt(), nullptr);
  ObjectHandle bolt = w.lightning.curBolt;
  // This is the sole ball in reach, so the next pick is bound to land on it.
  ball.SetLocalScale({0.2f, 0.2f, 1});
  w.Step();
  EXPECT_EQ(w.Get(bolt), nullptr) << "before its 0.2 s";
  EXPECT_TRUE(w.lightning.target.IsNull());
}

TEST(Lightning, ATargetThatLeavesDuringTheReloadIsStillStruck) {
  LightningWorld w;
  GameObject& ball = w.AddBall({1, 0});
  w.Step(3);
  ASSERT_EQ(w.lightning.target, ball.Handle()) << "picked in the step after the strike";
  WeaponWorld::MoveTo(ball, {6, 0});
  // Covers one further strike, from 0.9 to 0.8. Reach is not checked again when the reload ends,
  // and the empty radius offers no new target.
  w.Step(60);
  EXPECT_TRUE(w.lightning.ballsInRadius.empty());
  EXPECT_NEAR(WeaponWorld::ScaleOf(ball), 0.8f, 1e-6);
}

TEST(Lightning, TracksSetDamageRangeAndReload) {
  LightningWorld w;
  w.Upgrades().upgrade1Levels[Lightning::kWeaponId] = 1;
  w.Upgrades().upgrade2Levels[Lightning::kWeaponId] = 3;
  w.Upgrades().upgrade3Levels[Lightning::kWeaponId] = 4;
  w.Step();
  EXPECT_FLOAT_EQ(w.lightning.damageIncrease, TrackStep(Lightning::kWeaponId, 0));
  EXPECT_FLOAT_EQ(w.lightning.speedIncrease, 4 * TrackStep(Lightning::kWeaponId, 2));
  // The reach is 2.0 plus 0.1 a level: 2.3 at level 3, 2.4 after one purchase, and 2.0 again at
  // level 0.
  EXPECT_FLOAT_EQ(w.lightningObject.FindChild("BallCheck")->GetComponent<CircleCollider>()->Radius(), 2.3f);
  w.lightning.UpgradeRange();
  EXPECT_FLOAT_EQ(w.lightningObject.FindChild("Radius")->LocalScale().x, 2.4f);
  w.lightning.SetRange(0);
  EXPECT_FLOAT_EQ(w.lightningObject.FindChild("Radius")->LocalScale().x, 2.0f);
}
