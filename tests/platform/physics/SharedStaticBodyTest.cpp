// Static colliders of objects without a RigidBody under one parent share one body:
// each still reports for its own object, answers point queries as itself, and can be
// switched off, moved, resized or removed without its siblings noticing.
#include <gtest/gtest.h>

#include "platform/EngineTestSupport.h"
#include "platform/physics/Physics.h"

using namespace sf;
using namespace sf::test;
using nlohmann::json;

namespace {

// A course: two ledges and a turned trigger under one parent, a ball template.
const char* kScene = R"({
  "physics": {"layers": ["Default", "Ball"]},
  "templates": [
    {"name": "Ball", "layer": "Ball", "components": [
      {"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.25}, {"type": "Recorder"}]}],
  "objects": [
    {"name": "Course", "position": [10, 0], "children": [
      {"name": "Left", "position": [-3, 0], "components": [
        {"type": "BoxCollider", "size": [2, 0.2]}, {"type": "Recorder"}]},
      {"name": "Right", "position": [3, 0], "rotation": [0, 0, 90], "components": [
        {"type": "BoxCollider", "size": [0.2, 2]}, {"type": "Recorder"}]},
      {"name": "Gate", "position": [0, 2], "components": [
        {"type": "CircleCollider", "radius": 0.5, "isTrigger": true}, {"type": "Recorder"}]}]}]})";

struct SharedBodyFixture : ::testing::Test {
  std::vector<std::string> journal;
  JournalScope scope{journal};
  Engine engine;
  void SetUp() override {
    LoadScene(engine, json::parse(kScene));
    engine.RunSteps(1);
  }
  GameObject& At(const char* path) { return *engine.GetScene().FindPath(path); }
  GameObject& Drop(Vec3 at) {
    return engine.GetScene().Instantiate(*engine.GetScene().FindTemplate("Ball"), at);
  }
  /// The height the ball rests at after two seconds.
  float RestingHeight(GameObject& ball) {
    ObjectHandle h = ball.Handle();
    engine.RunSeconds(2);
    GameObject* b = engine.GetScene().Get(h);
    return b ? b->WorldPosition().y : -1e9f;
  }
};

}  // namespace

TEST_F(SharedBodyFixture, SiblingsShareOneBodyYetEachReportsAndAnswersAsItself) {
  EXPECT_EQ(engine.Physics().BodyCount(), 1u);
  PhysicsWorld& w = engine.Physics();
  EXPECT_EQ(w.OverlapPoint({7, 0}), At("Course/Left").Handle());
  // The turned box (2 wide once turned) stands in world space where its object is.
  EXPECT_EQ(w.OverlapPoint({13.9f, 0}), At("Course/Right").Handle());
  EXPECT_EQ(w.OverlapPoint({13, 0.5f}), ObjectHandle{});
  EXPECT_EQ(w.OverlapPoint({10, 2.4f}), At("Course/Gate").Handle());

  GameObject& ball = Drop({10, 4, 0});
  GameObject& onLedge = Drop({7, 1, 0});
  EXPECT_NEAR(RestingHeight(onLedge), 0.1f + 0.25f, 0.03f);
  EXPECT_EQ(Count(journal, "Gate:enter Ball"), 1u);
  EXPECT_EQ(Count(journal, "Ball:enter Gate"), 1u);
  EXPECT_GE(Count(journal, "Left:hit Ball"), 1u);
  EXPECT_EQ(Count(journal, "Right:hit Ball"), 0u);
  EXPECT_EQ(Count(journal, "Ball:hit Left"), Count(journal, "Left:hit Ball"));
  (void)ball;
}

TEST_F(SharedBodyFixture, ASwitchedOffSiblingLetsBallsThroughAndComesBack) {
  At("Course/Left").SetActive(false);
  GameObject& ball = Drop({7, 1, 0});
  EXPECT_LT(RestingHeight(ball), -5);  // fell through where the ledge was
  EXPECT_EQ(engine.Physics().OverlapPoint({13.9f, 0}), At("Course/Right").Handle());
  At("Course/Left").SetActive(true);
  GameObject& again = Drop({7, 1, 0});
  EXPECT_NEAR(RestingHeight(again), 0.35f, 0.03f);
  // Switched off with its parent too.
  At("Course").SetActive(false);
  EXPECT_EQ(engine.Physics().OverlapPoint({7, 0}), ObjectHandle{});
  EXPECT_EQ(engine.Physics().OverlapPoint({10, 2.4f}), ObjectHandle{});
}

TEST_F(SharedBodyFixture, MovedResizedAndRemovedSiblingsKeepTheirShapesTrue) {
  GameObject& left = At("Course/Left");
  left.SetLocalPosition({-3, -2, 0});
  left.SetLocalScale({2, 1, 1});
  engine.RunSteps(1);
  PhysicsWorld& w = engine.Physics();
  EXPECT_EQ(w.OverlapPoint({7, 0}), ObjectHandle{});
  EXPECT_EQ(w.OverlapPoint({5.2f, -2}), left.Handle());  // 4 wide now, centred at 7
  GameObject& ball = Drop({5.2f, -1, 0});
  EXPECT_NEAR(RestingHeight(ball), -2 + 0.1f + 0.25f, 0.03f);

  engine.GetScene().Destroy(At("Course/Gate"));
  engine.RunSteps(1);
  EXPECT_EQ(w.OverlapPoint({10, 2.4f}), ObjectHandle{});
  EXPECT_EQ(w.OverlapPoint({13.9f, 0}), At("Course/Right").Handle());
  EXPECT_EQ(w.BodyCount(), 2u);  // the shared one and the ball's
  engine.GetScene().Destroy(At("Course"));
  engine.RunSteps(1);
  EXPECT_EQ(w.BodyCount(), 1u);
}
