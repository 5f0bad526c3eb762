// Components added to live objects at run time, from contact callbacks among others, and
// taken off again alone or with their object.
#include <gtest/gtest.h>

#include "platform/EngineTestSupport.h"
#include "platform/physics/Physics.h"
#include "platform/scene/ComponentRef.h"

using namespace sf;
using namespace sf::test;
using nlohmann::json;

namespace {

/// Journals like Recorder; counts its own fixed steps.
class Tag : public ComponentBase<Tag> {
 public:
  static constexpr std::string_view kTypeName = "Tag";
  static inline std::vector<std::string>* journal = nullptr;
  static inline int live = 0;
  int fixedSteps = 0;
  bool removeOnFirstStep = false;
  Tag() { live++; }
  Tag(const Tag& o) : ComponentBase(o) { live++; }
  ~Tag() override { live--; }
  void Start() override { Note("start"); }
  void FixedUpdate(float) override {
    fixedSteps++;
    Note("fixed");
    if (removeOnFirstStep) Remove();
  }
  void OnCollisionEnter(GameObject& o) override { Note("hit " + o.Name()); }
  void OnCollisionExit(GameObject& o) override { Note("part " + o.Name()); }
  void Note(const std::string& what) {
    if (journal) journal->push_back("Tag@" + Object().Name() + ":" + what);
  }
};

/// On every contact begin, adds a Tag to the other body unless it has one.
class Marker : public ComponentBase<Marker> {
 public:
  static constexpr std::string_view kTypeName = "Marker";
  int added = 0;
  void OnCollisionEnter(GameObject& o) override {
    if (o.GetComponent<Tag>()) return;
    o.AddComponent<Tag>();
    added++;
  }
};

// A static block that marks, and a ball template falling onto it.
const char* kScene = R"({
  "physics": {"layers": ["Default", "Ball"]},
  "templates": [
    {"name": "Ball", "layer": "Ball", "components": [
      {"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.25}]}],
  "objects": [
    {"name": "Block", "components": [{"type": "BoxCollider", "size": [10, 0.2]}]}]})";

struct RuntimeFixture : ::testing::Test {
  std::vector<std::string> journal;
  Engine engine;
  Marker* marker = nullptr;
  void SetUp() override {
    Tag::journal = &journal;
    ComponentRegistry r = TestRegistry();
    r.Register<Tag>();
    SceneLoader(engine, r).LoadJson(json::parse(kScene), "test.json");
    marker = &engine.GetScene().Find("Block")->AddComponent<Marker>();
  }
  void TearDown() override { Tag::journal = nullptr; }
  Scene& GetScene() { return engine.GetScene(); }
  GameObject& Drop(Vec3 at, std::string name = "Ball") {
    GameObject& b = GetScene().Instantiate(*GetScene().FindTemplate("Ball"), at);
    b.SetName(std::move(name));
    return b;
  }
  /// Steps until the block has marked `n` bodies; the step of the mark is the last run.
  void StepUntilMarked(int n) {
    for (int i = 0; i < 200 && marker->added < n; ++i) engine.RunSteps(1);
    ASSERT_EQ(marker->added, n);
  }
};

}  // namespace

// The component added inside the contact callback starts before the next frame or fixed
// step, sees its first fixed step in the next step, and the contact that added it is
// not reported to it.
TEST_F(RuntimeFixture, AComponentAddedInAContactCallbackSeesItsFirstFixedStepInTheNextStep) {
  GameObject& ball = Drop({0, 0.6f, 0});
  StepUntilMarked(1);
  Tag* tag = ball.GetComponent<Tag>();
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->fixedSteps, 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"Tag@Ball:start"}));
  engine.RunSteps(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"Tag@Ball:start", "Tag@Ball:fixed"}));
  EXPECT_EQ(tag->fixedSteps, 1);
  EXPECT_EQ(Count(journal, "Tag@Ball:hit Block"), 0u);
}

// Once started, the component gets the contacts of its object like any other.
TEST_F(RuntimeFixture, AStartedRuntimeComponentReceivesLaterContacts) {
  GameObject& ball = Drop({0, 0.6f, 0});
  StepUntilMarked(1);
  engine.RunSteps(1);
  ball.SetWorldPosition({0, 3, 0});
  ball.GetComponent<RigidBody>()->SetVelocity({0, 0});
  engine.RunSeconds(2);
  EXPECT_GE(Count(journal, "Tag@Ball:part Block"), 1u);
  EXPECT_GE(Count(journal, "Tag@Ball:hit Block"), 1u);
}

TEST_F(RuntimeFixture, ARuntimeComponentDiesAndIsFreedWithItsObject) {
  int before = Tag::live;
  GameObject& ball = Drop({0, 0.6f, 0});
  StepUntilMarked(1);
  ComponentRef<Tag> ref(ball.GetComponent<Tag>());
  ASSERT_TRUE(ref);
  EXPECT_EQ(Tag::live, before + 1);
  GetScene().Destroy(ball);
  EXPECT_FALSE(ref) << "dead as soon as its object is removed";
  engine.RunSteps(1);
  EXPECT_EQ(Tag::live, before) << "freed at the sweep";
}

// Removal alone: no more callbacks from the call on, GetComponent no longer finds it,
// the object lives on and a new one can be added in its place.
TEST_F(RuntimeFixture, ARemovedComponentLeavesItsObjectAndCanBeAddedAgain) {
  int before = Tag::live;
  GameObject& ball = Drop({0, 0.6f, 0});
  StepUntilMarked(1);
  ball.GetComponent<Tag>()->removeOnFirstStep = true;
  ComponentRef<Tag> ref(ball.GetComponent<Tag>());
  engine.RunSteps(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ball.GetComponent<Tag>(), nullptr);
  EXPECT_TRUE(ball.IsAlive());
  EXPECT_EQ(Tag::live, before);
  EXPECT_EQ(ball.CallbackMask() & kCallbackFixedUpdate, 0u);
  engine.RunSteps(5);
  EXPECT_EQ(Count(journal, "Tag@Ball:fixed"), 1u);
  ball.AddComponent<Tag>();
  engine.RunSteps(1);
  EXPECT_EQ(Count(journal, "Tag@Ball:fixed"), 2u);
}

TEST_F(RuntimeFixture, RemovingTwiceOrRemovingAColliderIsHarmless) {
  GameObject& ball = Drop({0, 3, 0});
  Tag& tag = ball.AddComponent<Tag>();
  tag.Remove();
  tag.Remove();
  ball.GetComponent<CircleCollider>()->Remove();
  engine.RunSteps(2);
  EXPECT_NE(ball.GetComponent<CircleCollider>(), nullptr);
  EXPECT_EQ(ball.GetComponent<Tag>(), nullptr);
  EXPECT_EQ(Count(journal, "Tag@Ball:start"), 0u);
}

// A component added to an object already removed in this step is never called and is
// freed with the object.
TEST_F(RuntimeFixture, AddingToARemovedObjectGivesADeadComponent) {
  int before = Tag::live;
  GameObject& ball = Drop({0, 3, 0});
  GetScene().Destroy(ball);
  Tag& tag = ball.AddComponent<Tag>();
  EXPECT_FALSE(tag.IsAlive());
  engine.RunSteps(2);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(Tag::live, before);
}

// Many bodies landing at once: each gets one component, whatever the number of
// contacts, and none survives the bodies.
TEST_F(RuntimeFixture, OneComponentPerBodyAndNoneLeftAfterTheBodiesGo) {
  int before = Tag::live;
  std::vector<ObjectHandle> balls;
  for (int i = 0; i < 12; ++i) balls.push_back(Drop({-3.0f + 0.55f * float(i), 0.5f + 0.1f * float(i % 3), 0}).Handle());
  engine.RunSeconds(3);
  EXPECT_EQ(marker->added, 12);
  EXPECT_EQ(Tag::live, before + 12);
  for (ObjectHandle h : balls) GetScene().Destroy(h);
  engine.RunSteps(1);
  EXPECT_EQ(Tag::live, before);
}
