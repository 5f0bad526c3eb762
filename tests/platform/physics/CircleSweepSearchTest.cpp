// The swept-circle query walks Box2D's broad-phase tree itself instead of asking
// b2World::QueryAABB. Its answers must be Box2D's, sweep by sweep, on random moves long
// and short, while balls fall and bounce, shrink, change layers, go inactive and come
// back, are removed and added, and a shared obstacle loses its colliders and gets them
// back.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/EngineTestSupport.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"

using namespace sf;

namespace {

// Balls and crates on the Ball layer fall onto pegs and a floor (one shared static body);
// a post and a zone on the Ball layer, a lintel far wider than a ball, and a shot whose
// circle sits off its object's centre.
const char* kScene = R"({
  "physics": {"layers": ["Default", "Ball", "Obstacle", "Shot"]},
  "templates": [
    {"name": "Ball", "layer": "Ball", "components": [
      {"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.2}]},
    {"name": "Crate", "layer": "Ball", "components": [
      {"type": "RigidBody"}, {"type": "BoxCollider", "size": [0.3, 0.5]}]}],
  "objects": [
    {"name": "Shot", "layer": "Shot", "position": [0, 6], "components": [
      {"type": "RigidBody", "bodyType": "kinematic", "gravityScale": 0},
      {"type": "CircleCollider", "radius": 0.06, "offset": [0.03, -0.02], "isTrigger": true}]},
    {"name": "Zone", "layer": "Ball", "position": [1, 0], "components": [
      {"type": "CircleCollider", "radius": 0.8, "isTrigger": true}]},
    {"name": "Ground", "children": [
      {"name": "Floor", "layer": "Obstacle", "position": [0, -3], "components": [{"type": "BoxCollider", "size": [10, 0.3]}]},
      {"name": "Lintel", "layer": "Ball", "position": [0, 4.5], "components": [{"type": "BoxCollider", "size": [7, 0.1]}]},
      {"name": "Post", "layer": "Ball", "position": [-2.5, -2], "components": [{"type": "BoxCollider", "size": [0.2, 1.6]}]},
      {"name": "Peg", "layer": "Obstacle", "position": [-1.5, 0], "components": [{"type": "CircleCollider", "radius": 0.2}]},
      {"name": "Peg", "layer": "Obstacle", "position": [0, -1], "components": [{"type": "CircleCollider", "radius": 0.2}]},
      {"name": "Peg", "layer": "Obstacle", "position": [1.5, 0.5], "components": [{"type": "CircleCollider", "radius": 0.2}]},
      {"name": "Left", "layer": "Obstacle", "position": [-4.5, 0], "components": [{"type": "BoxCollider", "size": [0.2, 9]}]},
      {"name": "Right", "layer": "Obstacle", "position": [4.5, 0], "components": [{"type": "BoxCollider", "size": [0.2, 9]}]}]}]})";

/// The scene with the sweep's own search of the tree or Box2D's, and the same changes made to it.
struct Trial {
  Engine engine;
  std::vector<ObjectHandle> balls;
  explicit Trial(bool own) {
    engine.Physics().SetOwnSweepSearch(own);
    test::LoadScene(engine, nlohmann::json::parse(kScene));
    for (int i = 0; i < 40; ++i) Drop(i % 9 == 4 ? "Crate" : "Ball", -3.6f + 0.45f * float(i % 16), 1 + 0.5f * float(i / 16));
    engine.RunSteps(1);
  }
  void Drop(const char* what, float x, float y) {
    Scene& scene = engine.GetScene();
    balls.push_back(scene.Instantiate(*scene.FindTemplate(what), {x, y, 0}).Handle());
  }
  GameObject* Ball(size_t i) { return engine.GetScene().Get(balls[i % balls.size()]); }
  GameObject& Named(const char* name) { return *engine.GetScene().Find(name); }
  int Layer(const char* name) { return engine.Physics().LayerFromName(name); }
  /// Changes between two sweeps of one step; each takes effect at once or at the step.
  void Change(int step) {
    if (GameObject* b = Ball(size_t(step) * 7); b && step % 10 == 2) b->SetActive(false);
    if (GameObject* b = Ball(size_t(step - 5) * 7); b && step % 10 == 7) b->SetActive(true);
    if (GameObject* b = Ball(size_t(step) * 3); b && step % 15 == 4) b->SetLayer(Layer("Obstacle"));
    if (GameObject* b = Ball(size_t(step - 5) * 3); b && step % 15 == 9) b->SetLayer(Layer("Ball"));
    if (GameObject* b = Ball(size_t(step) * 5); b && step % 6 == 1) b->SetLocalScale({0.6f, 0.6f, 1});
    if (GameObject* b = Ball(size_t(step) * 11); b && step % 25 == 12) engine.GetScene().Destroy(*b);
    if (step % 20 == 15) Drop("Ball", -1.2f + 0.1f * float(step % 7), 3.5f);
    if (step == 40) Named("Post").SetActive(false);
    if (step == 55) Named("Post").SetActive(true);
  }
  std::vector<ObjectHandle> Sweep(Vec2 from, Vec2 to, uint32_t mask) {
    return engine.Physics().SweepCircle(*Named("Shot").GetComponent<CircleCollider>(), from, to, mask);
  }
  std::vector<std::string> Places() {
    std::vector<std::string> out;
    for (ObjectHandle h : balls)
      if (GameObject* b = engine.GetScene().Get(h))
        out.push_back(std::to_string(b->WorldPosition().x) + " " + std::to_string(b->WorldPosition().y));
    return out;
  }
};

}  // namespace

TEST(CircleSweep, ItsOwnSearchOfTheTreeAnswersAsBox2DsQueryDoes) {
  Trial own(true), box2d(false);
  std::mt19937 random(11);
  auto uniform = [&](float low, float high) { return low + (high - low) * float(random() >> 8) / 16777216.0f; };
  uint32_t balls = 1u << own.Layer("Ball");
  uint32_t masks[] = {balls, ~0u, balls | (1u << own.Layer("Obstacle"))};
  size_t hits = 0;
  for (int step = 0; step < 120; ++step) {
    for (int k = 0; k < 30; ++k) {
      if (k == 12) {
        own.Change(step);
        box2d.Change(step);
      }
      Vec2 from{uniform(-4.5f, 4.5f), uniform(-3.5f, 5)};
      // Short moves like a shot's, long ones across the course, and none at all.
      float reach = k % 5 == 0 ? 6.0f : 0.8f;
      Vec2 to = k % 7 == 3 ? from : Vec2{from.x + uniform(-reach, reach), from.y + uniform(-reach, reach)};
      uint32_t mask = masks[(step / 4 + (k == 29)) % 3];
      std::vector<ObjectHandle> found = own.Sweep(from, to, mask);
      ASSERT_EQ(found, box2d.Sweep(from, to, mask)) << "step " << step << ", sweep " << k;
      hits += found.size();
    }
    own.engine.RunSteps(1);
    box2d.engine.RunSteps(1);
  }
  EXPECT_GT(hits, 1000u);
  EXPECT_EQ(own.Places(), box2d.Places());
}
