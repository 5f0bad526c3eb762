// A kinematic obstacle far from every ball goes straight to its place and sleeps; once
// balls come near it moves by velocity again and pushes them, also when it reaches a
// ball that fell asleep waiting.
#include <gtest/gtest.h>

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
