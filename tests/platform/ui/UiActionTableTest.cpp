#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EngineTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiActionTable.h"

using namespace sf;
using namespace sf::test;
using nlohmann::json;

namespace {

/// A handler whose table holds each kind of entry: no number, an optional number and
/// a required one.
class Counter : public ComponentBase<Counter>, public UiActionHandler<Counter> {
 public:
  static constexpr std::string_view kTypeName = "Counter";
  std::vector<std::string> calls;

  static const UiActionTable<Counter>& UiActions() {
    static const UiActionTable<Counter> table = {
        {"Clear", &Counter::Clear},
        {"Add", &Counter::Add},
        {"Pick", &Counter::Pick, UiValue::Required},
    };
    return table;
  }

 private:
  void Clear() { calls.push_back("Clear"); }
  void Add(int32_t n) { calls.push_back("Add " + std::to_string(n)); }
  void Pick(int32_t n) { calls.push_back("Pick " + std::to_string(n)); }
};

/// A target carrying the counter and a button with the given actions.
json ButtonScene(const json& actions) {
  json scene = json::parse(R"({"objects": [{"name": "Target", "components": [{"type": "Counter"}]},
    {"name": "B", "components": [{"type": "UiRect", "size": [10, 10]}, {"type": "Button"}]}]})");
  scene["objects"][1]["components"][1]["actions"] = actions;
  return scene;
}

}  // namespace

// Each declared action runs its member from a tap, with the button's number where the
// member takes one; a required number that the data leaves out runs nothing.
TEST(UiActionTable, DeclaredActionsDispatchFromAButtonTap) {
  struct Case {
    const char* actions;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {R"([{"target": "Target", "action": "Clear", "value": 4}])", {"Clear"}},
      {R"([{"target": "Target", "action": "Add", "value": 4}])", {"Add 4"}},
      {R"([{"target": "Target", "action": "Add"}])", {"Add 0"}},
      {R"([{"target": "Target", "action": "Pick", "value": -2}])", {"Pick -2"}},
      {R"([{"target": "Target", "action": "Pick"}])", {}},
      {R"([{"target": "Target", "action": "Add", "value": 1}, {"target": "Target", "action": "Clear"}])",
       {"Add 1", "Clear"}},
  };
  ComponentRegistry r = TestRegistry();
  r.Register<Counter>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actions);
    Engine e;
    SceneLoader(e, r).LoadJson(ButtonScene(json::parse(c.actions)), "table.json");
    e.GetScene().Find("B")->GetComponent<Button>()->Click();
    EXPECT_EQ(e.GetScene().Find("Target")->GetComponent<Counter>()->calls, c.calls);
  }
}

// The same table answers the load check: a button naming an action the table does not
// declare (names are exact, case included) fails to load, naming the action.
TEST(UiActionTable, AnUndeclaredActionIsRefusedAtLoad) {
  ComponentRegistry r = TestRegistry();
  r.Register<Counter>();
  for (const char* name : {"Subtract", "add", ""}) {
    SCOPED_TRACE(name);
    Engine e;
    json actions = json::array({{{"target", "Target"}, {"action", name}}});
    try {
      SceneLoader(e, r).LoadJson(ButtonScene(actions), "table.json");
      FAIL() << "loaded a button whose action the table does not declare";
    } catch (const LoadError& err) {
      EXPECT_NE(std::string(err.what()).find("answers the action '" + std::string(name) + "'"), std::string::npos)
          << err.what();
    }
  }
}

TEST(UiActionTable, ReceiverCallsAgreeWithTheTable) {
  Counter counter;
  UiActionReceiver& receiver = counter;
  for (const char* name : {"Clear", "Add", "Pick"}) EXPECT_TRUE(receiver.AnswersUiAction(name)) << name;
  EXPECT_FALSE(receiver.AnswersUiAction("Nothing"));
  UiAction pickWithout;
  pickWithout.action = "Pick";
  EXPECT_FALSE(receiver.OnUiAction(pickWithout));
  UiAction unknown;
  unknown.action = "Nothing";
  EXPECT_FALSE(receiver.OnUiAction(unknown));
  UiAction add;
  add.action = "Add";
  add.value = 9;
  add.hasValue = true;
  EXPECT_TRUE(receiver.OnUiAction(add));
  EXPECT_EQ(counter.calls, (std::vector<std::string>{"Add 9"}));
}
