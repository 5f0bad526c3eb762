#include <gtest/gtest.h>
#include <algorithm>

#include "platform/EngineTestSupport.h"
#include "platform/physics/Physics.h"

using namespace sf;
using namespace sf::test;
using nlohmann::json;

namespace {

// A 2-unit trigger at the origin, a floor below it, and a ball template.
const char* kScene = R"({
  "physics": {"layers": ["Default", "Ball", "Trigger", "Obstacle"], "ignore": [["Ball", "Ball"]]},
  "templates": [
    {"name": "Ball", "layer": "Ball", "components": [
      {"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.25}, {"type": "Recorder"}]}],
  "objects": [
    {"name": "Zone", "layer": "Trigger", "components": [
      {"type": "CircleCollider", "radius": 1.0, "isTrigger": true}, {"type": "Recorder"}]},
    {"name": "Floor", "layer": "Obstacle", "position": [0, -0.6], "components": [
      {"type": "BoxCollider", "size": [10, 0.2]}, {"type": "Recorder"}]}]})";

struct PhysicsFixture : ::testing::Test {
  std::vector<std::string> journal;
  JournalScope scope{journal};
  Engine engine;
  void SetUp() override { LoadScene(engine, json::parse(kScene)); }
  GameObject& Drop(Vec3 at) {
    return engine.GetScene().Instantiate(*engine.GetScene().FindTemplate("Ball"), at);
  }
  /// A ball made by hand, already touching the floor top at -0.5.
  GameObject& BallOnTheFloor() {
    GameObject& ball = engine.GetScene().CreateObject("Ball");
    ball.SetLayer(engine.Physics().LayerFromName("Ball"));
    ball.SetLocalPosition({5, -0.26f, 0});
    ball.AddComponent<RigidBody>();
    ball.AddComponent<CircleCollider>().SetRadius(0.25f);
    return ball;
  }
};

}  // namespace

TEST_F(PhysicsFixture, BallFallingThroughATriggerEntersOnceAndLandsOnTheFloor) {
  GameObject& ball = Drop({0, 3, 0});
  ObjectHandle h = ball.Handle();
  engine.RunSeconds(2);
  EXPECT_EQ(Count(journal, "Zone:enter Ball"), 1u);
  EXPECT_EQ(Count(journal, "Ball:enter Zone"), 1u);
  EXPECT_GE(Count(journal, "Ball:hit Floor"), 1u);  // it may bounce once or twice
  EXPECT_EQ(Count(journal, "Floor:hit Ball"), Count(journal, "Ball:hit Floor"));
  GameObject* b = engine.GetScene().Get(h);
  ASSERT_NE(b, nullptr);
  EXPECT_NEAR(b->WorldPosition().y, -0.6 + 0.1 + 0.25, 0.03);  // resting on the floor
}

TEST_F(PhysicsFixture, RemovingAnObjectInsideATriggerDeliversItsLeave) {
  GameObject& ball = Drop({0, 0.3f, 0});
  engine.RunSteps(2);
  ASSERT_EQ(Count(journal, "Zone:enter Ball"), 1u);
  engine.GetScene().Destroy(ball);
  engine.RunSteps(1);
  EXPECT_EQ(Count(journal, "Zone:leave Ball"), 1u);
  // The removed ball itself receives nothing more.
  EXPECT_EQ(Count(journal, "Ball:leave Zone"), 0u);
}

TEST_F(PhysicsFixture, ASleepingBallThatShrinksOutOfATriggerLeavesIt) {
  // Put the ball on the floor at the trigger's rim so it rests inside and falls asleep.
  GameObject& ball = Drop({1.1f, -0.25f, 0});
  ObjectHandle h = ball.Handle();
  engine.RunSeconds(3);
  ASSERT_EQ(Count(journal, "Zone:enter Ball"), 1u);
  GameObject* b = engine.GetScene().Get(h);
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->GetComponent<RigidBody>()->IsAwake());
  b->SetLocalScale({0.2f, 0.2f, 1});  // radius 0.05: no longer reaches the trigger
  engine.RunSteps(2);
  EXPECT_EQ(Count(journal, "Zone:leave Ball"), 1u);
}

TEST_F(PhysicsFixture, ScaleChangeResizesTheColliderInPlace) {
  GameObject& ball = Drop({5, 0, 0});
  ObjectHandle h = ball.Handle();
  engine.RunSeconds(1.5);
  GameObject* b = engine.GetScene().Get(h);
  ASSERT_NE(b, nullptr);
  EXPECT_NEAR(b->WorldPosition().y, -0.25, 0.03);  // radius 0.25 on the floor top at -0.5
  b->SetLocalScale({0.5f, 0.5f, 1});
  engine.RunSeconds(1);
  EXPECT_NEAR(b->WorldPosition().y, -0.375, 0.03);  // radius 0.125 now
  EXPECT_EQ(engine.Physics().OverlapPoint({5, -0.2f}), ObjectHandle{});
  EXPECT_EQ(engine.Physics().OverlapPoint({5, -0.4f}), h);
}

TEST_F(PhysicsFixture, TriggerRadiusChangedAtRunTimeCatchesARestingBall) {
  GameObject& ball = Drop({2.0f, -0.25f, 0});
  engine.RunSeconds(2);
  ASSERT_EQ(Count(journal, "Zone:enter Ball"), 0u);
  engine.GetScene().Find("Zone")->GetComponent<CircleCollider>()->SetRadius(2.5f);
  engine.RunSteps(2);
  EXPECT_EQ(Count(journal, "Zone:enter Ball"), 1u);
  (void)ball;
}

TEST_F(PhysicsFixture, PointQueryPrefersSolidCollidersAndHonoursTheLayerMask) {
  GameObject& ball = Drop({0.5f, 0, 0});
  engine.RunSteps(1);
  PhysicsWorld& w = engine.Physics();
  Vec2 p = ball.WorldPosition().XY();
  EXPECT_EQ(w.OverlapPoint(p), ball.Handle());  // inside the trigger too, the ball wins
  EXPECT_EQ(w.OverlapPoint({-0.5f, 0}), engine.GetScene().Find("Zone")->Handle());
  EXPECT_EQ(w.OverlapPoint({-0.5f, 0}, ~0u, false), ObjectHandle{});
  uint32_t onlyBalls = 1u << w.LayerFromName("Ball");
  EXPECT_EQ(w.OverlapPoint({-0.5f, 0}, onlyBalls), ObjectHandle{});
  EXPECT_EQ(w.OverlapPoint({3, 3}), ObjectHandle{});
}

TEST_F(PhysicsFixture, IgnoredLayerPairsPassThroughEachOther) {
  Drop({3, 1, 0});
  Drop({3, 2, 0});
  engine.RunSeconds(2);
  EXPECT_EQ(Count(journal, "Ball:hit Ball"), 0u);  // Ball-Ball is ignored in this scene
  // Both reach the floor (bounces may add contacts), rather than one resting on the other.
  EXPECT_GE(Count(journal, "Ball:hit Floor"), 2u);
}

TEST_F(PhysicsFixture, KinematicBodyFollowsItsTransformAndPushesBalls) {
  GameObject& pusher = engine.GetScene().CreateObject("Pusher");
  pusher.SetLayer(engine.Physics().LayerFromName("Obstacle"));
  pusher.SetLocalPosition({-3, -0.25f, 0});
  pusher.AddComponent<RigidBody>().type = BodyType::Kinematic;
  pusher.AddComponent<BoxCollider>();
  GameObject& ball = Drop({-2.0f, -0.25f, 0});
  ObjectHandle h = ball.Handle();
  for (int i = 0; i < 100; ++i) {
    pusher.SetLocalPosition(pusher.LocalPosition() + Vec3{0.02f, 0, 0});
    engine.RunSteps(1);
  }
  GameObject* b = engine.GetScene().Get(h);
  ASSERT_NE(b, nullptr);
  EXPECT_GT(b->WorldPosition().x, -0.9f);  // pushed along by about two units
}


namespace {
/// Journals every contact event with the fixed step it arrived in.
class ContactJournal : public ComponentBase<ContactJournal> {
 public:
  static constexpr std::string_view kTypeName = "ContactJournal";
  std::vector<std::string> events;
  void OnCollisionEnter(GameObject& o) override { Note("enter", o); }
  void OnCollisionStay(GameObject& o) override { Note("stay", o); }
  void OnCollisionExit(GameObject& o) override { Note("exit", o); }
  void Note(const char* what, GameObject& o) {
    events.push_back(std::to_string(GetEngine().Time().fixedStep) + " " + what + " " + o.Name());
  }
};
}  // namespace

// Enter, then stay, then exit, for one contact: a contact that begins in a step
// reports its enter before that step's stay, and the exit of a contact whose object is
// removed comes after its last stay.
TEST_F(PhysicsFixture, ContactEventsOfOneContactArriveAsEnterThenStayThenExit) {
  GameObject& ball = BallOnTheFloor();
  auto& seen = ball.AddComponent<ContactJournal>();
  engine.RunSteps(2);
  ASSERT_GE(seen.events.size(), 3u);
  EXPECT_EQ(seen.events[0], "1 enter Floor");
  EXPECT_EQ(seen.events[1], "1 stay Floor");
  EXPECT_EQ(seen.events[2], "2 stay Floor");
  engine.GetScene().Destroy(*engine.GetScene().Find("Floor"));
  engine.RunSteps(2);
  ASSERT_FALSE(seen.events.empty());
  EXPECT_NE(seen.events.back().find(" exit Floor"), std::string::npos) << seen.events.back();
  EXPECT_EQ(std::count_if(seen.events.begin(), seen.events.end(),
                          [](const std::string& e) { return e.find("exit") != std::string::npos; }),
            1);
}

// Stays reach a listener given to an object whose body already exists, and a contact
// between two listening bodies still reports one stay a step to each side.
TEST_F(PhysicsFixture, StaysReachListenersAddedLaterAndComeOnceAStepPerContact) {
  GameObject& ball = BallOnTheFloor();
  engine.RunSteps(1);
  auto& ballSeen = ball.AddComponent<ContactJournal>();
  auto& floorSeen = engine.GetScene().Find("Floor")->AddComponent<ContactJournal>();
  engine.RunSteps(2);
  EXPECT_EQ(ballSeen.events, (std::vector<std::string>{"2 stay Floor", "3 stay Floor"}));
  EXPECT_EQ(floorSeen.events, (std::vector<std::string>{"2 stay Ball", "3 stay Ball"}));
}

// A moved object tells the physics about the bodies anywhere below it, through objects
// without bodies, and stops doing so for a subtree it no longer holds.
TEST_F(PhysicsFixture, MovingAnAncestorMovesTheBodiesBelowItAndOnlyThose) {
  Scene& s = engine.GetScene();
  GameObject& holder = s.CreateObject("Holder");
  GameObject& middle = s.CreateObject("Middle", &holder);
  GameObject& post = s.CreateObject("Post", &middle);
  post.AddComponent<CircleCollider>().SetRadius(0.5f);
  GameObject& other = s.CreateObject("Other");
  engine.RunSteps(1);
  const uint32_t all = ~0u;
  holder.SetLocalPosition({5, 3, 0});
  engine.RunSteps(1);
  EXPECT_EQ(engine.Physics().OverlapPoint({5, 3}, all, true), post.Handle());
  post.SetParent(&other);  // keeps its place: (5, 3)
  other.SetLocalPosition({-20, 0, 0});
  holder.SetLocalPosition({20, 0, 0});
  engine.RunSteps(1);
  EXPECT_EQ(engine.Physics().OverlapPoint({-15, 3}, all, true), post.Handle());
  EXPECT_TRUE(engine.Physics().OverlapPoint({25, 3}, all, true).IsNull());
  EXPECT_TRUE(engine.Physics().OverlapPoint({5, 3}, all, true).IsNull());
  s.Destroy(post);
  engine.RunSteps(1);
  other.SetLocalPosition({0, 0, 0});  // nothing below it any more
  engine.RunSteps(1);
  EXPECT_TRUE(engine.Physics().OverlapPoint({5, 3}, all, true).IsNull());
}
