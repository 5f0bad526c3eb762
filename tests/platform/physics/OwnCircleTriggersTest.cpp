// Circle triggers on static bodies keep their overlaps with balls themselves instead of
// through Box2D sensors. One crowded scenario played both ways must give every object
// the same enters and leaves, in the same steps and in the same order, and the balls
// the same paths: balls entering together, resting, shrinking, removed inside, in two
// radii at once, a trigger switched off and on, removed, resized and moved, a ball
// whose layer stops meeting triggers, and a box.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/EngineTestSupport.h"
#include "platform/physics/Physics.h"

using namespace sf;
using namespace sf::test;
using nlohmann::json;

namespace {

// Three weapons with a solid base and a radius child (one shared body each), a zone of
// its own at the top level, a zone that is moved, a floor with bumps for the balls to
// rest on and a box that falls through everything.
const char* kScene = R"({
  "physics": {"layers": ["Default", "Ball", "Trigger", "Obstacle", "Ghost"],
              "ignore": [["Ghost", "Trigger"]]},
  "templates": [
    {"name": "Ball", "layer": "Ball", "components": [
      {"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.25}, {"type": "Recorder"}]},
    {"name": "Crate", "layer": "Ball", "components": [
      {"type": "RigidBody"}, {"type": "BoxCollider", "size": [0.4, 0.4]}, {"type": "Recorder"}]}],
  "objects": [
    {"name": "W0", "layer": "Obstacle", "position": [-2, 1], "components": [{"type": "CircleCollider", "radius": 0.3}],
     "children": [{"name": "R0", "layer": "Trigger", "components": [
       {"type": "CircleCollider", "radius": 1.3, "isTrigger": true}, {"type": "Recorder"}]}]},
    {"name": "W1", "layer": "Obstacle", "position": [0, 1.5], "components": [{"type": "CircleCollider", "radius": 0.3}],
     "children": [{"name": "R1", "layer": "Trigger", "components": [
       {"type": "CircleCollider", "radius": 1.3, "isTrigger": true}, {"type": "Recorder"}]}]},
    {"name": "W2", "layer": "Obstacle", "position": [2, 1], "components": [{"type": "CircleCollider", "radius": 0.3}],
     "children": [{"name": "R2", "layer": "Trigger", "components": [
       {"type": "CircleCollider", "radius": 1.3, "isTrigger": true}, {"type": "Recorder"}]}]},
    {"name": "Zone", "layer": "Trigger", "position": [0, -1.5], "components": [
      {"type": "CircleCollider", "radius": 1.6, "isTrigger": true}, {"type": "Recorder"}]},
    {"name": "Mover", "layer": "Trigger", "position": [-3, -1], "components": [
      {"type": "CircleCollider", "radius": 0.8, "isTrigger": true}, {"type": "Recorder"}]},
    {"name": "Ground", "children": [
      {"name": "Floor", "layer": "Obstacle", "position": [0, -3], "components": [{"type": "BoxCollider", "size": [12, 0.2]}]},
      {"name": "Bump", "layer": "Obstacle", "position": [-1, -2.9], "components": [{"type": "CircleCollider", "radius": 0.4}]},
      {"name": "Bump", "layer": "Obstacle", "position": [1.5, -2.9], "components": [{"type": "CircleCollider", "radius": 0.4}]},
      {"name": "Left", "layer": "Obstacle", "position": [-5, 0], "components": [{"type": "BoxCollider", "size": [0.2, 12]}]},
      {"name": "Right", "layer": "Obstacle", "position": [5, 0], "components": [{"type": "BoxCollider", "size": [0.2, 12]}]}]}]})";

struct Played {
  /// For each object, what it was told: "step:event", in the order told.
  std::map<std::string, std::vector<std::string>> heard;
  std::vector<std::string> finalPlaces;  // every ball's position and scale at the end
  size_t mostContacts = 0;               // Box2D contacts at the busiest step
};

/// The scene above with the radius triggers kept either way, and what it journals.
struct Trial {
  std::vector<std::string> journal;
  JournalScope scope{journal};
  Engine engine;
  explicit Trial(bool ownTriggers) {
    engine.Physics().SetOwnCircleTriggers(ownTriggers);
    LoadScene(engine, json::parse(kScene));
  }
};

Played Play(bool ownTriggers) {
  Trial trial(ownTriggers);
  std::vector<std::string>& journal = trial.journal;
  Engine& engine = trial.engine;
  Scene& scene = engine.GetScene();
  std::vector<ObjectHandle> balls;
  auto drop = [&](const char* what, float x, float y) {
    GameObject& b = scene.Instantiate(*scene.FindTemplate(what), {x, y, 0});
    b.SetName(std::string(what) + std::to_string(balls.size()));
    balls.push_back(b.Handle());
  };
  // Rows of balls: several reach a radius in the same step.
  for (int row = 0; row < 4; ++row)
    for (int i = 0; i < 9; ++i) drop("Ball", -4 + i + 0.13f * row, 4 + row * 0.7f);
  drop("Crate", 0.1f, 5);

  Played out;
  for (int step = 0; step < 450; ++step) {
    if (step == 60) scene.Find("W1")->SetActive(false);
    if (step == 90) scene.Find("W1")->SetActive(true);
    if (step == 70) scene.Find("Zone")->GetComponent<CircleCollider>()->SetRadius(2.2f);
    if (step == 120) scene.Destroy(*scene.Find("W2"));
    if (step >= 100 && step < 200) scene.Find("Mover")->SetWorldPosition({-3 + 0.03f * (step - 100), -1.2f, 0});
    if (step == 150) scene.Find("Zone")->SetActive(false);
    if (step == 170) scene.Find("Zone")->SetActive(true);
    if (step == 360) scene.Find("W0")->SetActive(false);
    if (step == 370) scene.Find("W0")->SetActive(true);
    for (size_t i = 0; i < balls.size(); ++i) {
      GameObject* b = scene.Get(balls[i]);
      if (!b) continue;
      if (step == 40 + int(i) * 3 && i % 4 == 0) scene.Destroy(*b);  // some go while inside
      else if (step == 110 && i % 5 == 1) b->SetLocalScale({0.4f, 0.4f, 1});
      else if (step == 130 && i % 7 == 2) b->SetLayer(engine.Physics().LayerFromName("Ghost"));
      else if (step == 230 && i % 6 == 3) b->SetWorldPosition({-2, 1.2f, 0});  // put into a radius
    }
    engine.RunSteps(1);
    out.mostContacts = std::max(out.mostContacts, engine.Physics().ContactCount());
    for (const std::string& entry : journal) {
      size_t colon = entry.find(':');
      std::string what = entry.substr(colon + 1);
      if (what.rfind("enter ", 0) == 0 || what.rfind("leave ", 0) == 0)
        out.heard[entry.substr(0, colon)].push_back(std::to_string(step) + ":" + what);
    }
    journal.clear();
  }
  for (ObjectHandle h : balls)
    if (GameObject* b = scene.Get(h)) {
      Vec3 p = b->WorldPosition();
      out.finalPlaces.push_back(b->Name() + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
                                std::to_string(b->LocalScale().x));
    }
  return out;
}

size_t Count(const Played& p, const std::string& who, const std::string& prefix) {
  auto it = p.heard.find(who);
  if (it == p.heard.end()) return 0;
  size_t n = 0;
  for (const std::string& e : it->second) n += e.find(prefix) != std::string::npos;
  return n;
}

}  // namespace

TEST(OwnCircleTriggers, ReportWhatBox2DSensorsReportInTheSameStepsAndOrder) {
  Played box2d = Play(false);
  Played own = Play(true);
  // The scenario reaches the cases it is about.
  EXPECT_GE(Count(box2d, "R0", ":enter Ball"), 10u);
  EXPECT_GE(Count(box2d, "R1", ":leave Ball"), 5u);
  EXPECT_GE(Count(box2d, "Zone", ":enter Ball"), 10u);
  EXPECT_GE(Count(box2d, "Mover", ":enter Ball"), 1u);
  EXPECT_GE(Count(box2d, "Zone", ":enter Crate"), 1u);
  size_t twoAtOnce = 0;
  for (const auto& [who, events] : box2d.heard)
    for (size_t i = 1; i < events.size(); ++i)
      twoAtOnce += events[i].substr(0, events[i].find(':')) == events[i - 1].substr(0, events[i - 1].find(':')) &&
                   events[i].find("enter") != std::string::npos && events[i - 1].find("enter") != std::string::npos;
  EXPECT_GE(twoAtOnce, 3u) << "balls entering one radius in the same step";
  // The balls hear the same as the triggers.
  EXPECT_GE(Count(box2d, "Ball10", ":enter"), 1u);

  for (const auto& [who, events] : box2d.heard) EXPECT_EQ(own.heard[who], events) << who;
  EXPECT_EQ(own.heard.size(), box2d.heard.size());
  EXPECT_EQ(own.finalPlaces, box2d.finalPlaces);
  // And the sensors' contacts were indeed left out of Box2D.
  EXPECT_LT(own.mostContacts, box2d.mostContacts);
}

// A trigger moved by hand onto a sleeping ball: Box2D looks at the pair only once the
// ball is awake again, and so do the own triggers.
TEST(OwnCircleTriggers, ASleepingBallNoticesATriggerMovedOntoItOnceItWakes) {
  for (bool own : {false, true}) {
    Trial trial(own);
    std::vector<std::string>& journal = trial.journal;
    Engine& engine = trial.engine;
    Scene& scene = engine.GetScene();
    GameObject& ball = scene.Instantiate(*scene.FindTemplate("Ball"), {-4.2f, -2.6f, 0});
    engine.RunSeconds(3);
    ASSERT_FALSE(ball.GetComponent<RigidBody>()->IsAwake()) << own;
    journal.clear();
    scene.Find("Mover")->SetWorldPosition({-4, -2.4f, 0});
    engine.RunSteps(5);
    EXPECT_EQ(Count(journal, "Mover:enter Ball"), 0u) << own;
    ball.GetComponent<RigidBody>()->ApplyImpulse({0.01f, 0});
    engine.RunSteps(1);
    EXPECT_EQ(Count(journal, "Mover:enter Ball"), 1u) << own;
  }
}
