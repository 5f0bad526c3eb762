/*
 * Drives the on-screen controls through an engine and checks what they do with touches and with
 * scene data. The fixture tests load one shared scene, push pointer events into the engine's input
 * and run fixed steps so the controls can react. They then read click counts, listener side
 * effects and the counters of a component standing in for the game world. The load tests build
 * engines of their own from small JSON scenes, and check either that loading throws or that a
 * click reaches the receiver the data names.
 */
#include <gtest/gtest.h>

#include "platform/EngineTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

using namespace sf;
using namespace sf::test;
using nlohmann::json;

namespace {

/// Counts world touches that begin, as game components read them.
class WorldTouches : public ComponentBase<WorldTouches> {
 public:
  // Must equal the "type" string used in kScene, because the loader finds the component by this
  // name.
  static constexpr std::string_view kTypeName = "WorldTouches";
  int began = 0;
  /// Those a reader that looks through see-through panels sees begin.
  int seenBegan = 0;
  // A touch adds to a counter only in a step where its phase is Began, so holding a finger down
  // does not count again. A touch claimed by a control must already be missing from the first list
  // when this runs, or a press on a button would raise `began`.
  void Update(float) override {
    Input& in = GetEngine().GetInput();
    for (int i = 0; i < in.TouchCount(); ++i) began += in.GetTouch(i).phase == TouchPhase::Began;
    for (int i = 0; i < in.SeenTouchCount(); ++i) seenBegan += in.GetSeenTouch(i).phase == TouchPhase::Began;
  }
};

// The screen is 540 by 960 with y growing downwards. Row fills y 0 to 100 and Menu y 660 to 960,
// so the band between them is bare and a tap at (270, 400) hits no control. Hidden and Guide cover
// the whole screen but start inactive; they come after Menu in the scene, so once shown they lie
// over it.
const char* kScene = R"({"objects": [
  {"name": "World", "components": [{"type": "WorldTouches"}]},
  {"name": "Menu", "components": [
     {"type": "UiRect", "anchor": [0.5, 1], "pivot": [0.5, 1], "size": [540, 300]},
     {"type": "Panel"}], "children": [
     {"name": "Buy", "position": [-130, 0], "components": [
       {"type": "UiRect", "size": [200, 90]}, {"type": "Button", "caption": "Buy"}]},
     {"name": "Locked", "position": [130, 0], "components": [
       {"type": "UiRect", "size": [200, 90]}, {"type": "Button", "enabled": false}]}]},
  {"name": "Row", "components": [
     {"type": "UiRect", "anchor": [0, 0], "pivot": [0, 0], "size": [540, 100]},
     {"type": "ScrollView", "axis": "horizontal", "content": "Row/Content"}], "children": [
     {"name": "Content", "components": [{"type": "UiRect", "stretch": true}], "children": [
       {"name": "L0", "position": [0, 0], "components": [
         {"type": "UiRect", "anchor": [0, 0.5], "pivot": [0, 0.5], "size": [100, 80]}, {"type": "Button"}]},
       {"name": "L9", "position": [1100, 0], "components": [
         {"type": "UiRect", "anchor": [0, 0.5], "pivot": [0, 0.5], "size": [100, 80]}, {"type": "Button"}]}]}]},
  {"name": "Hidden", "active": false, "components": [
     {"type": "UiRect", "stretch": true}, {"type": "Panel"}]},
  {"name": "Guide", "active": false, "components": [
     {"type": "UiRect", "stretch": true}, {"type": "Panel", "seeThrough": true}], "children": [
     {"name": "Next", "components": [{"type": "UiRect", "size": [100, 50]}, {"type": "Button"}]}]}
]})";

// gtest builds a new fixture for each test, so clicks, listeners and scroll offsets do not carry
// over from one to the next. The engine outlives the test body, while listeners often capture
// locals of that body by reference, so nothing may click a button during teardown.
class Ui : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter type has to be registered before the load, since kScene names it.
    ComponentRegistry r = TestRegistry();
    r.Register<WorldTouches>();
    SceneLoader(engine, r).LoadJson(json::parse(kScene), "ui.json");
    engine.RunSteps(1);
  }
  // The path must name an object in kScene, as the result is dereferenced at once. Inactive
  // objects are found too, which is how tests reach Hidden and Guide.
  GameObject& Obj(const char* path) { return *engine.GetScene().FindPath(path); }
  Button& ButtonAt(const char* path) { return *Obj(path).GetComponent<Button>(); }
  int WorldBegan() { return Obj("World").GetComponent<WorldTouches>()->began; }
  int SeenBegan() { return Obj("World").GetComponent<WorldTouches>()->seenBegan; }
  // Press and release fall in separate steps, so the controls see the finger down before it lifts.
  void Tap(Vec2 p, int id = 1) {
    engine.GetInput().PointerDown(id, p);
    engine.RunSteps(1);
    engine.GetInput().PointerUp(id, p);
    engine.RunSteps(2);
  }
  Engine engine;
};

}  // namespace

TEST_F(Ui, BoxesFollowAnchorPivotAndOffset) {
  // Anchored at the bottom centre: x = 270 - 540 / 2 = 0 and y = 960 - 300 = 660.
  EXPECT_EQ(*UiRect::BoxOf(Obj("Menu")), (UiBox{{0, 660}, {540, 300}}));
  // Menu's centre is (270, 810); moved by -130 it is (140, 810), and half of 200 by 90 taken off
  // gives (40, 765).
  EXPECT_EQ(*UiRect::BoxOf(Obj("Menu/Buy")), (UiBox{{40, 765}, {200, 90}}));
  EXPECT_EQ(*UiRect::BoxOf(Obj("Row/Content/L9")), (UiBox{{1100, 10}, {100, 80}}));
  EXPECT_FALSE(UiRect::BoxOf(Obj("World")).has_value());
}

TEST_F(Ui, ControlAtFindsTheTopMostShownControl) {
  UiSystem& ui = engine.Ui();
  EXPECT_EQ(ui.ControlAt({140, 810}), &Obj("Menu/Buy"));
  // On Menu but left of Buy, which starts at x 40: the panel itself is the answer.
  EXPECT_EQ(ui.ControlAt({20, 700}), &Obj("Menu"));
  EXPECT_EQ(ui.ControlAt({270, 400}), nullptr);
  // No step runs between Show and the next lookups, so the change must count at once.
  Obj("Hidden").GetComponent<Panel>()->Show();
  EXPECT_EQ(ui.ControlAt({270, 400}), &Obj("Hidden"));
  EXPECT_EQ(ui.ControlAt({140, 810}), &Obj("Hidden"));
}

TEST_F(Ui, ATapFiresOnReleaseInsideTheSameButtonAndNeverReachesTheWorld) {
  int heard = 0;
  ButtonAt("Menu/Buy").AddListener([&] { heard++; });
  engine.GetInput().PointerDown(1, {140, 810});
  engine.RunSteps(1);
  EXPECT_TRUE(ButtonAt("Menu/Buy").IsPressed());
  EXPECT_EQ(heard, 0);
  // The finger has slid two pixels, which is still inside the button and must not spoil the tap.
  engine.GetInput().PointerUp(1, {140, 812});
  engine.RunSteps(1);
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(ButtonAt("Menu/Buy").IsPressed());
  EXPECT_EQ(WorldBegan(), 0);
}

TEST_F(Ui, TouchesThatDoNotCompleteAPressFireNothing) {
  struct Case {
    const char* what;
    Vec2 down, up;
  };
  // Buy is centred on (140, 810) and Locked on (400, 810). (140, 600) lies above Menu's top edge
  // at 660, off every control.
  const Case cases[] = {
      {"released outside the button", {140, 810}, {140, 600}},
      {"released on another button", {140, 810}, {400, 810}},
      {"pressed on the disabled button", {400, 810}, {400, 810}},
      {"pressed on bare panel", {20, 700}, {140, 810}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both counts are summed so that a click landing on the wrong button shows as well; the
    // starting value is taken anew because the cases share one scene.
    int before = ButtonAt("Menu/Buy").ClickCount() + ButtonAt("Menu/Locked").ClickCount();
    engine.GetInput().PointerDown(1, c.down);
    engine.RunSteps(1);
    engine.GetInput().PointerMove(1, c.up);
    engine.RunSteps(1);
    engine.GetInput().PointerUp(1, c.up);
    engine.RunSteps(2);
    EXPECT_EQ(ButtonAt("Menu/Buy").ClickCount() + ButtonAt("Menu/Locked").ClickCount(), before);
  }
  // The first case lifts its finger over bare ground, yet its touch began on a button, so it stays
  // hidden from the world to the end.
  EXPECT_EQ(WorldBegan(), 0);
}

TEST_F(Ui, OnlyTouchesOffTheControlsReachTheWorld) {
  Tap({270, 400});
  Tap({400, 810});  // disabled button
  Tap({20, 700});   // panel
  EXPECT_EQ(WorldBegan(), 1);
  Obj("Hidden").SetActive(true);
  Tap({270, 400});
  EXPECT_EQ(WorldBegan(), 1);
}

TEST_F(Ui, ADisabledButtonIgnoresClicksUntilEnabled) {
  Button& b = ButtonAt("Menu/Locked");
  int heard = 0;
  b.AddListener([&] { heard++; });
  Tap({400, 810});
  b.Click();
  EXPECT_EQ(heard, 0);
  b.SetEnabled(true);
  Tap({400, 810});
  EXPECT_EQ(heard, 1);
}

TEST_F(Ui, ListenersMayUnsubscribeWhileFiringAndGoneOwnersAreSkipped) {
  Button& b = ButtonAt("Menu/Buy");
  std::vector<std::string> heard;
  GameObject& owner = engine.GetScene().CreateObject("Owner");
  // Captured by reference because the id is known only after the first listener has been added; it
  // is filled in before any click.
  int second = 0;
  b.AddListener([&] {
    heard.push_back("first");
    b.RemoveListener(second);
  });
  second = b.AddListener([&] { heard.push_back("second"); });
  b.AddListener([&] { heard.push_back("owned"); }, owner.Handle());
  b.Click();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "owned"}));
  engine.GetScene().Destroy(owner);
  engine.RunSteps(1);
  heard.clear();
  // The first listener now removes an id that is already gone, which must do no harm, and the
  // third is skipped because its owner was destroyed.
  b.Click();
  EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
}

TEST_F(Ui, ACloneStartsWithoutTheOriginalsListeners) {
  Button& b = ButtonAt("Menu/Buy");
  b.AddListener([] {});
  GameObject& copy = engine.GetScene().Instantiate(Obj("Menu/Buy"), {0, 0, 0});
  EXPECT_EQ(copy.GetComponent<Button>()->ListenerCount(), 0u);
}

TEST_F(Ui, DraggingARowScrollsItAndCancelsThePress) {
  ScrollView& row = *Obj("Row").GetComponent<ScrollView>();
  // L9 ends at 1100 + 100 = 1200, and 540 of that is visible, leaving 660 to scroll.
  EXPECT_FLOAT_EQ(row.MaxOffset(), 1200 - 540);
  Input& in = engine.GetInput();
  in.PointerDown(1, {50, 50});
  engine.RunSteps(1);
  EXPECT_TRUE(ButtonAt("Row/Content/L0").IsPressed());
  // Seven moves, the first without any distance, take the finger 300 pixels left, one step each.
  for (float x = 50; x >= -250; x -= 50) {
    in.PointerMove(1, {x, 50});
    engine.RunSteps(1);
  }
  // The content follows the finger exactly while it is down...
  EXPECT_NEAR(row.Offset(), 300, 1);
  EXPECT_NEAR(UiRect::BoxOf(Obj("Row/Content/L9"))->min.x, 800, 1);
  in.PointerUp(1, {-250, 50});
  engine.RunSteps(2);
  // L0 has moved with the finger and now spans x -300 to -200, so the release at -250 is still
  // within its box. Only the cancelled press keeps the count at zero.
  EXPECT_EQ(ButtonAt("Row/Content/L0").ClickCount(), 0);
  // ...and a fling carries it on the same way after release, never past the end.
  engine.RunSteps(100);
  EXPECT_GT(row.Offset(), 300);
  EXPECT_LE(row.Offset(), row.MaxOffset());
  // Offsets set directly are clamped to the range from 0 to MaxOffset at both ends.
  row.SetOffset(1e6f);
  EXPECT_FLOAT_EQ(row.Offset(), row.MaxOffset());
  row.SetOffset(-5);
  EXPECT_FLOAT_EQ(row.Offset(), 0);
}

TEST_F(Ui, ScreenPointOfAControlIsTheCentreOfItsBox) {
  EXPECT_EQ(*UiSystem::ScreenPointOf(Obj("Menu/Buy")), (Vec2{140, 810}));
  // A world object with no camera in the scene has no place on the screen.
  EXPECT_FALSE(UiSystem::ScreenPointOf(Obj("World")).has_value());
}

TEST(UiLoad, BadControlDataIsALoadError) {
  const char* cases[] = {
      R"({"objects": [{"name": "A", "components": [{"type": "UiRect"}]}]})",
      R"({"objects": [{"name": "A", "components": [{"type": "UiRect", "size": [-1, 5]}]}]})",
      R"({"objects": [{"name": "A", "components": [{"type": "Image", "fillAmount": 2}]}]})",
      R"({"objects": [{"name": "A", "components": [{"type": "Image", "fillMethod": "spiral"}]}]})",
      R"({"objects": [{"name": "A", "components": [{"type": "ScrollView", "content": "Nowhere"}]}]})",
      R"({"objects": [{"name": "A", "components": [{"type": "Button", "actions": [{"action": "Go"}]}]}]})",
      R"({"objects": [{"name": "A", "components": [{"type": "Button", "picture": {"shape": "star"}}]}]})",
      R"({"objects": [{"name": "A", "components": [{"type": "ProgressBar", "fraction": -0.5}]}]})",
      R"({"objects": [{"name": "A", "components": [{"type": "RenderPicture", "camera": "A", "refreshEvery": 0}]}]})",
  };
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    // A new engine for each case keeps a half-loaded scene from affecting the next one.
    Engine e;
    EXPECT_THROW(LoadScene(e, json::parse(c)), LoadError);
  }
}

namespace {
// Records the value of each "Buy" it receives. Both methods must accept the same names: one
// answers by name alone without running anything, the other does the work and returns false for a
// name it does not know.
class Shop : public ComponentBase<Shop>, public UiActionReceiver {
 public:
  static constexpr std::string_view kTypeName = "Shop";
  std::vector<int> bought;
  bool OnUiAction(const UiAction& a) override {
    if (a.action != "Buy") return false;
    bought.push_back(a.value);
    return true;
  }
  bool AnswersUiAction(std::string_view action) const override { return action == "Buy"; }
};
}  // namespace

TEST(UiLoad, ButtonActionsFromDataCallTheirTargetWithTheirValue) {
  Engine e;
  ComponentRegistry r = TestRegistry();
  r.Register<Shop>();
  SceneLoader(e, r).LoadJson(json::parse(R"({"objects": [
    {"name": "UISystem", "components": [{"type": "Shop"}]},
    {"name": "B", "components": [{"type": "UiRect", "size": [10, 10]},
      {"type": "Button", "actions": [{"target": "UISystem", "action": "Buy", "value": 7}]}]}]})"),
                             "actions.json");
  e.GetScene().Find("B")->GetComponent<Button>()->Click();
  EXPECT_EQ(e.GetScene().Find("UISystem")->GetComponent<Shop>()->bought, (std::vector<int>{7}));
}

// A disabled button runs only its refused actions (a locked control saying why), an
// enabled one only its actions; a refused action nothing answers fails the load too.
TEST(UiLoad, RefusedActionsRunOnlyWhileTheButtonIsDisabled) {
  Engine e;
  ComponentRegistry r = TestRegistry();
  r.Register<Shop>();
  SceneLoader(e, r).LoadJson(json::parse(R"({"objects": [
    {"name": "UISystem", "components": [{"type": "Shop"}]},
    {"name": "B", "components": [{"type": "UiRect", "size": [10, 10]},
      {"type": "Button", "enabled": false, "actions": [{"target": "UISystem", "action": "Buy", "value": 7}],
       "refusedActions": [{"target": "UISystem", "action": "Buy", "value": -7}]}]}]})"),
                             "actions.json");
  // Both action lists call the same target with the same action, so only the sign of the value
  // tells which list ran.
  Button& b = *e.GetScene().Find("B")->GetComponent<Button>();
  Shop& shop = *e.GetScene().Find("UISystem")->GetComponent<Shop>();
  b.Click();
  EXPECT_EQ(shop.bought, (std::vector<int>{-7}));
  EXPECT_EQ(b.RefusedCount(), 1);
  EXPECT_EQ(b.ClickCount(), 0);
  b.SetEnabled(true);
  b.Click();
  EXPECT_EQ(shop.bought, (std::vector<int>{-7, 7}));
  EXPECT_EQ(b.RefusedCount(), 1);

  // This button is enabled, so a click would not run its refused list, yet the unknown "Sell" in
  // it must still stop the load.
  Engine bad;
  EXPECT_THROW(SceneLoader(bad, r).LoadJson(json::parse(R"({"objects": [
    {"name": "UISystem", "components": [{"type": "Shop"}]},
    {"name": "B", "components": [{"type": "UiRect", "size": [10, 10]},
      {"type": "Button", "refusedActions": [{"target": "UISystem", "action": "Sell"}]}]}]})"),
                                            "actions.json"),
               LoadError);
}

TEST(UiLoad, AButtonActionNoReceiverKnowsIsALoadErrorNamingTheFileAndObject) {
  Engine e;
  ComponentRegistry r = TestRegistry();
  r.Register<Shop>();
  // Caught by hand rather than with EXPECT_THROW so that the message can be read; it has to lead
  // the data's author to the file, object and component.
  try {
    SceneLoader(e, r).LoadJson(json::parse(R"({"objects": [
      {"name": "UISystem", "components": [{"type": "Shop"}]},
      {"name": "B", "components": [{"type": "UiRect", "size": [10, 10]},
        {"type": "Button", "actions": [{"target": "UISystem", "action": "Sell", "value": 7}]}]}]})"),
                               "actions.json");
    FAIL() << "loaded a button whose action nothing answers";
  } catch (const LoadError& err) {
    std::string what = err.what();
    EXPECT_NE(what.find("actions.json: B: Button"), std::string::npos) << what;
    EXPECT_NE(what.find("nothing on 'UISystem' answers the action 'Sell'"), std::string::npos) << what;
  }
}

// A guide laid over the game: a bare tap on it presses nothing under it and reaches no
// world reader but those that look through it; a button on it still takes its taps.
TEST_F(Ui, ASeeThroughPanelKeepsBareTapsFromTheControlsAndShowsThemToTheReadersThatLookThrough) {
  Obj("Guide").GetComponent<Panel>()->Show();
  int bought = 0, next = 0;
  ButtonAt("Menu/Buy").AddListener([&] { bought++; });
  ButtonAt("Guide/Next").AddListener([&] { next++; });
  Tap({140, 810});
  EXPECT_EQ(bought, 0) << "the button under the guide";
  EXPECT_EQ(WorldBegan(), 0);
  EXPECT_EQ(SeenBegan(), 1);
  // The middle of the screen, inside Next, whose box runs from (220, 455) to (320, 505).
  Tap({270, 480});
  EXPECT_EQ(next, 1);
  EXPECT_EQ(SeenBegan(), 1) << "a tap on the guide's own button is the button's";
  Obj("Guide").GetComponent<Panel>()->Hide();
  Tap({20, 400});
  EXPECT_EQ(WorldBegan(), 1);
  EXPECT_EQ(SeenBegan(), 2) << "with no guide the readers see what the world sees";
}
