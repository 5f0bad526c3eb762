#include <gtest/gtest.h>

#include "platform/EngineTestSupport.h"
#include "platform/render/TextLabel.h"

using namespace sf;
using namespace sf::test;
using nlohmann::json;

namespace {

// Clones the template "Child" in its first fixed step. An unset handle tests false, so later steps
// make no second clone. The template is dereferenced unchecked, so the scene must contain it.
class Spawner : public ComponentBase<Spawner> {
 public:
  static constexpr std::string_view kTypeName = "Spawner";
  ObjectHandle spawned;
  void FixedUpdate(float) override {
    if (!spawned) {
      GameObject& tmpl = *GetScene().FindTemplate("Child");
      spawned = GetScene().Instantiate(tmpl, {1, 2, 0}).Handle();
    }
  }
};

}  // namespace

// Loading alone gives "created"; "start" waits for the first step and comes once, after which each
// step adds one "fixed" and one "frame".
TEST(Lifecycle, RunsCreatedStartFixedThenFrameInOrder) {
  std::vector<std::string> j;
  // Declared after the journal it writes to, so it is destroyed first and never outlives it.
  JournalScope scope(j);
  Engine e;
  LoadScene(e, json::parse(R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})"));
  EXPECT_EQ(j, (std::vector<std::string>{"A:created"}));
  e.RunSteps(2);
  EXPECT_EQ(j, (std::vector<std::string>{"A:created", "A:start", "A:fixed", "A:frame", "A:fixed", "A:frame"}));
}

TEST(Lifecycle, ObjectCreatedDuringAStepStartsBeforeItsFirstFixedStep) {
  std::vector<std::string> j;
  JournalScope scope(j);
  Engine e;
  LoadScene(e, json::parse(R"({"templates": [{"name": "Child", "components": [{"type": "Recorder"}]}]})"));
  GameObject& host = e.GetScene().CreateObject("Host");
  auto& sp = host.AddComponent<Spawner>();
  // The clone is made inside the fixed phase, so it starts and gets a frame in this step, but its
  // first fixed step comes in the next one.
  e.RunSteps(1);
  // Created at once in the step that cloned it; no fixed step within that step.
  EXPECT_EQ(j, (std::vector<std::string>{"Child:created", "Child:start", "Child:frame"}));
  e.RunSteps(1);
  EXPECT_EQ(j.back(), "Child:frame");
  EXPECT_EQ(Count(j, "Child:fixed"), 1u);
  EXPECT_EQ(Count(j, "Child:start"), 1u);
  GameObject* clone = e.GetScene().Get(sp.spawned);
  ASSERT_NE(clone, nullptr);
  EXPECT_FALSE(clone->IsTemplate());
  EXPECT_EQ(clone->WorldPosition(), (Vec3{1, 2, 0}));
}

// The Recorder sits on a child that is itself active, so this shows that an inactive parent
// silences everything below it. "created" is still logged at load; "start" is put off until
// activation, not lost.
TEST(Lifecycle, InactiveObjectGetsNoCallbacksAndStartsWhenActivated) {
  std::vector<std::string> j;
  JournalScope scope(j);
  Engine e;
  LoadScene(e, json::parse(R"({"objects": [{"name": "P", "active": false, "children": [
      {"name": "C", "components": [{"type": "Recorder"}]}]}]})"));
  e.RunSteps(3);
  EXPECT_EQ(j, (std::vector<std::string>{"C:created"}));
  e.GetScene().Find("P")->SetActive(true);
  e.RunSteps(1);
  EXPECT_EQ(j, (std::vector<std::string>{"C:created", "C:start", "C:fixed", "C:frame"}));
}

TEST(Removal, TakesEffectAtTheEndOfTheStepWithChildren) {
  std::vector<std::string> j;
  JournalScope scope(j);
  Engine e;
  LoadScene(e, json::parse(R"({"objects": [{"name": "P", "components": [{"type": "Recorder"}],
      "children": [{"name": "C", "components": [{"type": "Recorder"}]}]}]})"));
  Scene& s = e.GetScene();
  ObjectHandle p = s.Find("P")->Handle(), c = s.Find("C")->Handle();
  s.Destroy(p);
  // Dead at once: no lookup finds it, no callback reaches it.
  EXPECT_EQ(s.Get(p), nullptr);
  EXPECT_EQ(s.Get(c), nullptr);
  EXPECT_EQ(s.Find("C"), nullptr);
  e.RunSteps(2);
  // No step ran before the removal, so even "start" must be absent. Adding the counts is enough,
  // as a sum of unsigned numbers is 0 only if each is.
  EXPECT_EQ(Count(j, "P:fixed") + Count(j, "C:fixed") + Count(j, "P:start"), 0u);
  s.Destroy(p);  // a second removal is harmless
}

// A handle is a slot index plus a generation. Reusing the slot repeats the index, so the
// generation is what tells the new object from the old; a default handle has generation 0 and
// refers to nothing.
TEST(Removal, AReusedSlotNeverRevivesAnOldHandle) {
  Engine e;
  Scene& s = e.GetScene();
  ObjectHandle old = s.CreateObject("Ball").Handle();
  s.Destroy(old);
  e.FixedStep();  // a step frees what was removed at its end
  GameObject& fresh = s.CreateObject("Ball");
  EXPECT_EQ(fresh.Handle().index, old.index);  // the slot was reused...
  EXPECT_EQ(s.Get(old), nullptr);              // ...but the old handle stays dead
  EXPECT_EQ(s.Get(fresh.Handle()), &fresh);
  EXPECT_FALSE(ObjectHandle{}.generation);
  EXPECT_EQ(s.Get(ObjectHandle{}), nullptr);
}

// Lookups over the whole scene skip removed objects and keep creation order, however
// many were removed and however their slots were reused since.
TEST(Removal, LookupsSkipRemovedObjectsAcrossReusedSlots) {
  Engine e;
  Scene& s = e.GetScene();
  // Enough that some sweeps leave the removed behind and a later one drops them.
  for (int i = 0; i < 10; ++i) s.CreateObject("Keep" + std::to_string(i)).SetTag("T");
  // Five rounds create and remove three objects each, all with the tag of the kept ones. Of the 26
  // objects made in this test, 10 kept and "Last" remain, hence 11.
  for (int round = 0; round < 5; ++round) {
    std::vector<ObjectHandle> shots;
    for (int i = 0; i < 3; ++i) {
      GameObject& o = s.CreateObject("Shot" + std::to_string(round));
      o.SetTag("T");
      shots.push_back(o.Handle());
    }
    for (ObjectHandle h : shots) s.Destroy(h);
    e.FixedStep();
  }
  GameObject& last = s.CreateObject("Last");
  last.SetTag("T");
  std::vector<GameObject*> tagged = s.FindAllWithTag("T");
  ASSERT_EQ(tagged.size(), 11u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(tagged[i]->Name(), "Keep" + std::to_string(i));
  // "Last" may occupy a slot freed earlier, yet it must be listed last: the order is that of
  // creation, not of slots.
  EXPECT_EQ(tagged[10], &last);
  EXPECT_EQ(s.Find("Shot4"), nullptr);
  EXPECT_EQ(s.AllLive().size(), 11u);
}

// The step and frame callbacks of removed objects never run again, however many
// objects come and go and reuse their slots, and a component taken off a live object
// stops at once while its object's other components go on.
TEST(Removal, CallbacksStopForRemovedObjectsAcrossReusedSlots) {
  std::vector<std::string> j;
  JournalScope scope(j);
  Engine e;
  Scene& s = e.GetScene();
  for (int i = 0; i < 6; ++i) s.CreateObject("Keep" + std::to_string(i)).AddComponent<Recorder>();
  GameObject& both = s.CreateObject("Both");
  both.AddComponent<Recorder>().label = "Stays";
  Recorder& goes = both.AddComponent<Recorder>();
  goes.label = "Goes";
  std::vector<ObjectHandle> previous;
  for (int round = 0; round < 8; ++round) {
    for (ObjectHandle h : previous) s.Destroy(h);
    previous.clear();
    if (round == 3) goes.Remove();
    for (int i = 0; i < 2; ++i) {
      GameObject& o = s.CreateObject("Shot" + std::to_string(round));
      o.AddComponent<Recorder>();
      previous.push_back(o.Handle());
    }
    e.RunSteps(1);
  }
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    // Made before a step, removed before the next one: one step and one frame each.
    EXPECT_EQ(Count(j, "Shot" + std::to_string(round) + ":fixed"), 2u);
    EXPECT_EQ(Count(j, "Shot" + std::to_string(round) + ":frame"), 2u);
  }
  EXPECT_EQ(Count(j, "Keep5:fixed"), 8u);
  EXPECT_EQ(Count(j, "Stays:fixed"), 8u);
  EXPECT_EQ(Count(j, "Goes:fixed"), 3u);
  EXPECT_EQ(Count(j, "Goes:frame"), 3u);
}

TEST(Scene, FindsByNameTagPathAndTemplates) {
  Engine e;
  LoadScene(e, json::parse(R"({
    "templates": [{"name": "Ball", "tag": "Ball"}],
    "objects": [
      {"name": "Levels", "children": [
        {"name": "LevelFunnel", "children": [{"name": "Finishes", "children": [{"name": "High", "tag": "RewardHigh"}]}]}]},
      {"name": "Off", "tag": "RewardHigh", "active": false}]})"));
  Scene& s = e.GetScene();
  EXPECT_EQ(s.FindPath("Levels/LevelFunnel/Finishes/High")->Tag(), "RewardHigh");
  EXPECT_EQ(s.FindPath("Levels/Nope/High"), nullptr);
  EXPECT_EQ(s.Find("Ball"), nullptr);  // templates are not in the live scene
  EXPECT_NE(s.FindTemplate("Ball"), nullptr);
  EXPECT_EQ(s.FindPath("Templates/Ball"), s.FindTemplate("Ball"));
  EXPECT_EQ(s.FindAllWithTag("RewardHigh").size(), 1u);  // the inactive one is left out
  EXPECT_EQ(s.FindAllWithTag("rewardhigh").size(), 0u);  // case matters
  EXPECT_NE(s.Find("Off"), nullptr);
}

// The child's (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2), then moved by (10, 0)
// to (10, 2). Setting the world position runs this backwards: (10, -4) less (10, 0) is (0, -4),
// turned back (-4, 0), halved (-2, 0).
TEST(Transform, ChildWorldPositionFollowsParentMoveRotationAndScale) {
  Engine e;
  Scene& s = e.GetScene();
  GameObject& p = s.CreateObject("P");
  GameObject& c = s.CreateObject("C", &p);
  p.SetLocalPosition({10, 0, 0});
  p.SetLocalEuler({0, 0, 90});
  p.SetLocalScale({2, 2, 1});
  c.SetLocalPosition({1, 0, 0});
  Vec3 w = c.WorldPosition();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  c.SetWorldPosition({10, -4, 0});
  EXPECT_NEAR(c.LocalPosition().x, -2, 1e-5);
  EXPECT_NEAR(c.LocalPosition().y, 0, 1e-5);
  EXPECT_EQ(c.LossyScale(), (Vec2{2, 2}));
}

TEST(Components, LookupOnObjectAndAmongChildren) {
  Engine e;
  Scene& s = e.GetScene();
  GameObject& p = s.CreateObject("P");
  GameObject& c = s.CreateObject("C", &p);
  auto& label = c.AddComponent<TextLabel>();
  // GetComponent looks at the object alone, so the child's label must not be found from the
  // parent.
  EXPECT_EQ(p.GetComponent<TextLabel>(), nullptr);
  EXPECT_EQ(p.GetComponentInChildren<TextLabel>(), &label);
  std::vector<TextLabel*> all;
  p.GetComponentsInChildren(all);
  EXPECT_EQ(all.size(), 1u);
}
