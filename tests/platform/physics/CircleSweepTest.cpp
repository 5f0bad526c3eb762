#include <gtest/gtest.h>

#include <vector>

#include "platform/EngineTestSupport.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"

using namespace sf;

namespace {

// A small kinematic trigger (radius 0.05) that sweeps along the x axis past three balls
// of radius 0.1, one crate on another layer, a trigger zone and a ball just out of reach.
const char* kScene = R"({
  "physics": {"gravity": [0, 0], "layers": ["Default", "Ball", "Obstacle", "Shot"]},
  "objects": [
    {"name": "Shot", "layer": "Shot", "position": [0, 0], "components": [
      {"type": "RigidBody", "bodyType": "kinematic", "gravityScale": 0},
      {"type": "CircleCollider", "radius": 0.05, "isTrigger": true}]},
    {"name": "Far", "layer": "Ball", "position": [0.9, 0.1], "components": [
      {"type": "RigidBody", "gravityScale": 0}, {"type": "CircleCollider", "radius": 0.1}]},
    {"name": "Near", "layer": "Ball", "position": [0.3, -0.1], "components": [
      {"type": "RigidBody", "gravityScale": 0}, {"type": "CircleCollider", "radius": 0.1}]},
    {"name": "Middle", "layer": "Ball", "position": [0.65, 0], "components": [
      {"type": "RigidBody", "gravityScale": 0}, {"type": "CircleCollider", "radius": 0.1}]},
    {"name": "Grazed", "layer": "Ball", "position": [0.2, 0.16], "components": [
      {"type": "RigidBody", "gravityScale": 0}, {"type": "CircleCollider", "radius": 0.1}]},
    {"name": "Crate", "layer": "Obstacle", "position": [0.45, 0], "components": [
      {"type": "BoxCollider", "size": [0.1, 0.1]}]},
    {"name": "Zone", "layer": "Ball", "position": [0.2, 0], "components": [
      {"type": "CircleCollider", "radius": 0.3, "isTrigger": true}]}]})";

struct SweepWorld {
  Engine engine;
  SweepWorld() {
    test::LoadScene(engine, nlohmann::json::parse(kScene));
    engine.RunSteps(1);  // the bodies are made
  }
  ObjectHandle Named(const char* name) { return engine.GetScene().Find(name)->Handle(); }
  const CircleCollider& Shot() { return *engine.GetScene().Find("Shot")->GetComponent<CircleCollider>(); }
  std::vector<ObjectHandle> Sweep(Vec2 from, Vec2 to, uint32_t mask = ~0u) {
    return engine.Physics().SweepCircle(Shot(), from, to, mask);
  }
};

}  // namespace

// Solid colliders the circle overlaps on its way, in the order it meets them; triggers,
// its own body, colliders it only grazes and those off the path are left out.
TEST(CircleSweep, FindsTheSolidCollidersOnThePathInTheOrderItMeetsThem) {
  SweepWorld w;
  std::vector<ObjectHandle> all = {w.Named("Near"), w.Named("Crate"), w.Named("Middle"), w.Named("Far")};
  EXPECT_EQ(w.Sweep({0, 0}, {1, 0}), all);
  std::vector<ObjectHandle> backwards(all.rbegin(), all.rend());
  EXPECT_EQ(w.Sweep({1, 0}, {0, 0}), backwards);
  uint32_t balls = 1u << w.engine.Physics().LayerFromName("Ball");
  EXPECT_EQ(w.Sweep({0, 0}, {1, 0}, balls), (std::vector<ObjectHandle>{w.Named("Near"), w.Named("Middle"), w.Named("Far")}));
  // A short move covers only what lies within reach of it; no move is a point test.
  EXPECT_EQ(w.Sweep({0, 0}, {0.2f, 0}), (std::vector<ObjectHandle>{w.Named("Near")}));
  EXPECT_EQ(w.Sweep({0.6f, 0}, {0.6f, 0}), (std::vector<ObjectHandle>{w.Named("Middle")}));
  EXPECT_TRUE(w.Sweep({0, 2}, {1, 2}).empty());
}

// A move longer than the circle and the collider together, which a test of overlap at
// its two ends would step over.
TEST(CircleSweep, CatchesWhatTheMoveStepsOver) {
  SweepWorld w;
  EXPECT_EQ(w.Sweep({0.35f, 0}, {0.85f, 0}, 1u << w.engine.Physics().LayerFromName("Ball")),
            (std::vector<ObjectHandle>{w.Named("Near"), w.Named("Middle"), w.Named("Far")}));
  EXPECT_EQ(w.Sweep({0.72f, 0}, {1.2f, 0}), (std::vector<ObjectHandle>{w.Named("Middle"), w.Named("Far")}));
}

// A mover made at run time has no body before the next step: it touches nothing yet.
TEST(CircleSweep, FindsNothingBeforeTheMoversBodyIsMade) {
  SweepWorld w;
  GameObject& shot = w.engine.GetScene().CreateObject("NewShot");
  shot.AddComponent<RigidBody>().type = BodyType::Kinematic;
  auto& trigger = shot.AddComponent<CircleCollider>();
  trigger.SetRadius(0.05f);
  trigger.isTrigger = true;
  EXPECT_TRUE(w.engine.Physics().SweepCircle(trigger, {0, 0}, {1, 0}).empty());
  w.engine.RunSteps(1);
  EXPECT_EQ(w.engine.Physics().SweepCircle(trigger, {0, 0}, {1, 0}).size(), 4u);
}
