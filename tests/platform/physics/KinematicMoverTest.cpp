// A kinematic obstacle far from every ball goes straight to its place and sleeps; once
// balls come near it moves by velocity again and pushes them, also when it reaches a
// ball that fell asleep waiting.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/EngineTestSupport.h"
#include "platform/physics/Physics.h"

using namespace sf;
using namespace sf::test;
using nlohmann::json;

namespace {

const char* kScene = R"({
  "physics": {"layers": ["Default", "Ball"]},
  "templates": [
    {"name": "Ball", "layer": "Ball", "components": [
      {"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.25}]}],
  "objects": [
    {"name": "Floor", "position": [0, -0.6], "components": [{"type": "BoxCollider", "size": [40, 0.2]}]},
    {"name": "Pusher", "position": [-10, -0.25], "components": [
      {"type": "RigidBody", "bodyType": "kinematic"}, {"type": "BoxCollider", "size": [0.5, 0.5]}]}]})";

struct KinematicFixture : ::testing::Test {
  Engine engine;
  void SetUp() override { LoadScene(engine, json::parse(kScene)); }
  GameObject& At(const char* path) { return *engine.GetScene().FindPath(path); }
};

}  // namespace

TEST_F(KinematicFixture, AFarMoverKeepsToItsTransformAndStillPushesASleepingBall) {
  GameObject& ball = engine.GetScene().Instantiate(*engine.GetScene().FindTemplate("Ball"), {2, -0.25f, 0});
  ObjectHandle h = ball.Handle();
  engine.RunSeconds(3);  // the ball settles and falls asleep
  GameObject& pusher = At("Pusher");
  // Turning and sliding right, 0.05 a step, for 300 steps: 15 units, through the ball.
  for (int i = 0; i < 300; ++i) {
    pusher.SetLocalPosition(pusher.LocalPosition() + Vec3{0.05f, 0, 0});
    pusher.SetLocalEuler({0, 0, float(i % 2) * 90.0f});
    engine.RunSteps(1);
    if (i == 100) {
      // Far from the ball the mover stands exactly where its object says.
      EXPECT_EQ(engine.Physics().OverlapPoint({-10 + 0.05f * 101, -0.25f}), pusher.Handle());
      EXPECT_EQ(engine.Physics().OverlapPoint({-10 + 0.05f * 101 - 0.4f, -0.25f}), ObjectHandle{});
      // and its RigidBody tells the speed it moves at.
      EXPECT_NEAR(pusher.GetComponent<RigidBody>()->Velocity().x, 2.5f, 0.01f);
    }
  }
  GameObject* b = engine.GetScene().Get(h);
  ASSERT_NE(b, nullptr);
  EXPECT_GT(b->WorldPosition().x, 5.0f);  // pushed along ahead of the mover
  EXPECT_EQ(engine.Physics().OverlapPoint({5, -0.25f}), pusher.Handle());
}

// A mover that slides without turning is left where Box2D last placed it while its
// broad-phase boxes stay as they are; whatever looks at it sees it in its place.
TEST_F(KinematicFixture, ASlidingMoverIsInItsPlaceForQueriesContactsAndItsSpeed) {
  GameObject& ball = engine.GetScene().Instantiate(*engine.GetScene().FindTemplate("Ball"), {2, -0.25f, 0});
  ObjectHandle h = ball.Handle();
  engine.RunSeconds(3);  // the ball settles and falls asleep
  GameObject& pusher = At("Pusher");
  for (int i = 0; i < 300; ++i) {
    pusher.SetLocalPosition(pusher.LocalPosition() + Vec3{0.01f, 0, 0});
    engine.RunSteps(1);
    if (i % 37 == 5) {
      // Its solid box ends 0.25 either side of the object's place.
      float x = pusher.WorldPosition().x;
      EXPECT_EQ(engine.Physics().OverlapPoint({x + 0.24f, -0.25f}), pusher.Handle()) << i;
      EXPECT_EQ(engine.Physics().OverlapPoint({x - 0.24f, -0.25f}), pusher.Handle()) << i;
      EXPECT_EQ(engine.Physics().OverlapPoint({x + 0.26f, -0.25f}), ObjectHandle{}) << i;
      EXPECT_NEAR(pusher.GetComponent<RigidBody>()->Velocity().x, 0.5f, 0.01f) << i;
    }
  }
  // Then it runs into the sleeping ball, 0.1 a step, and pushes it along.
  for (int i = 0; i < 150; ++i) {
    pusher.SetLocalPosition(pusher.LocalPosition() + Vec3{0.1f, 0, 0});
    engine.RunSteps(1);
  }
  GameObject* b = engine.GetScene().Get(h);
  ASSERT_NE(b, nullptr);
  EXPECT_GT(b->WorldPosition().x, pusher.WorldPosition().x);
  EXPECT_GT(b->WorldPosition().x, 5.0f);
}

// A mover that turns in place far from every ball is left unplaced too while its boxes
// stay in the tree; queries still find its arms where its object has them, and a
// ball it reaches is pushed.
TEST_F(KinematicFixture, ATurningMoverIsInItsPlaceForQueriesAndItsSpeed) {
  GameObject& ball = engine.GetScene().Instantiate(*engine.GetScene().FindTemplate("Ball"), {1.2f, -0.25f, 0});
  ObjectHandle h = ball.Handle();
  GameObject& mill = engine.GetScene().CreateObject("Mill");
  mill.SetLocalPosition({0, 2, 0});
  mill.AddComponent<RigidBody>().type = BodyType::Kinematic;
  mill.AddComponent<BoxCollider>().SetSize({3, 0.2f});
  engine.RunSeconds(3);  // the ball settles and falls asleep
  for (int i = 1; i <= 360; ++i) {
    mill.SetLocalEuler({0, 0, 0.5f * float(i)});
    engine.RunSteps(1);
    if (i % 23 == 0 && i <= 180) {
      float a = 0.5f * float(i) * kDegToRad;
      Vec2 along{std::cos(a), std::sin(a)}, across{-along.y, along.x};
      Vec2 tip = Vec2{0, 2} + Vec2{along.x * 1.4f, along.y * 1.4f};
      EXPECT_EQ(engine.Physics().OverlapPoint(tip), mill.Handle()) << i;
      EXPECT_EQ(engine.Physics().OverlapPoint(tip + Vec2{across.x * 0.15f, across.y * 0.15f}), ObjectHandle{}) << i;
      EXPECT_NEAR(mill.GetComponent<RigidBody>()->AngularVelocity(), 25.0f, 0.1f) << i;
    }
  }
  // Then it comes down onto the sleeping ball, turning, and pushes it away.
  for (int i = 0; i < 120; ++i) {
    mill.SetLocalPosition(mill.LocalPosition() - Vec3{0, 0.02f, 0});
    mill.SetLocalEuler({0, 0, 180 + 0.05f * float(i)});
    engine.RunSteps(1);
  }
  GameObject* b = engine.GetScene().Get(h);
  ASSERT_NE(b, nullptr);
  EXPECT_GT(std::fabs(b->WorldPosition().x - 1.2f) + std::fabs(b->WorldPosition().y + 0.25f), 0.1f);
}
