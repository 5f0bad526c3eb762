/*
 * Loads small JSON scenes into a fresh engine, runs one step and checks the JSON array that
 * SceneDump makes of the live objects. Dump() builds the shared menu-and-ball scene, and At()
 * picks an entry out of the array by its slash-joined path. The text test builds its own scene,
 * since it also needs a camera and a display scale. Component types are registered before the
 * loader meets them in a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "platform/SceneDump.h"
#include "platform/TextBounds.h"
#include "platform/render/TextMetrics.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UiAction.h"

using namespace sf;
using nlohmann::json;

namespace {

/// Answers the menu's buy button, as a shop would.
struct TestShop : ComponentBase<TestShop>, UiActionReceiver {
  static constexpr std::string_view kTypeName = "TestShop";
  bool OnUiAction(const UiAction& a) override { return a.action == "BuyUpgrade2"; }
  bool AnswersUiAction(std::string_view a) const override { return a == "BuyUpgrade2"; }
};

// A menu with a titled buy button, a bar, a filled image and a hidden page; a world
// sprite on a physics layer; and a template, which the dump leaves out.
const char* kScene = R"({
  "physics": {"layers": ["Default", "Ball"]},
  "templates": [{"name": "Hidden"}],
  "objects": [
    {"name": "Menu", "components": [{"type": "UiRect", "size": [200, 100], "anchor": [0, 0], "pivot": [0, 0]},
                                   {"type": "TestShop"}], "children": [
      {"name": "Buy", "position": [10, 20], "components": [
        {"type": "UiRect", "size": [50, 40], "anchor": [0, 0], "pivot": [0, 0]},
        {"type": "Button", "enabled": false, "caption": "Buy",
         "picture": {"shape": "roundedBox", "size": [1, 1], "cornerRadius": 0.22, "color": "#2fb866"},
         "actions": [{"target": "Menu", "component": "TestShop", "action": "BuyUpgrade2", "value": 7}],
         "refusedActions": [{"target": "Menu", "action": "BuyUpgrade2", "value": 8}]}]},
      {"name": "Bar", "components": [{"type": "UiRect", "size": [100, 10]}, {"type": "ProgressBar", "fraction": 0.25}]},
      {"name": "Ring", "components": [{"type": "UiRect", "size": [10, 10]},
                                      {"type": "Image", "fillMethod": "radial", "fillAmount": 0.5}]},
      {"name": "Page", "active": false, "children": [
        {"name": "Cost", "components": [{"type": "TextLabel", "text": "1.00K"}]}]}]},
    {"name": "Ball", "tag": "Ball", "layer": "Ball", "components": [
      {"type": "SpriteRenderer", "shape": "circle", "size": [0.5, 0.5], "color": "#ff0000"}]}]})";

json Dump() {
  Engine engine;
  ComponentRegistry r;
  RegisterPlatformComponents(r);
  r.Register<TestShop>();
  SceneLoader(engine, r).LoadJson(json::parse(kScene), "dump.json");
  engine.RunSteps(1);
  return SceneDump::ToJson(engine);
}

// Returns a reference into dump, so the caller must keep the array in a variable; At(Dump(), path)
// would dangle. ADD_FAILURE does not end the test: a missing path yields the static null, and
// indexing that const null by key throws.
const json& At(const json& dump, const std::string& path) {
  for (const json& e : dump)
    if (e["path"] == path) return e;
  static const json none;
  ADD_FAILURE() << "no entry " << path;
  return none;
}

}  // namespace

TEST(SceneDump, ListsEveryLiveObjectParentsFirstWithoutTemplates) {
  json d = Dump();
  std::vector<std::string> paths;
  for (const json& e : d) paths.push_back(e["path"]);
  // Depth first: Menu/Page/Cost comes before the next root, Ball. Page is inactive and still
  // listed, while the template Hidden is not.
  EXPECT_EQ(paths, (std::vector<std::string>{"Menu", "Menu/Buy", "Menu/Bar", "Menu/Ring", "Menu/Page",
                                             "Menu/Page/Cost", "Ball"}));
}

TEST(SceneDump, DescribesControlsByWhatTheyAreAndWhatTheySay) {
  json d = Dump();
  const json& buy = At(d, "Menu/Buy");
  EXPECT_EQ(buy["components"], json({"UiRect", "Button"}));
  EXPECT_EQ(buy["text"], "Buy");
  EXPECT_EQ(buy["enabled"], false);
  EXPECT_EQ(buy["actions"], json::parse(R"([{"target": "Menu", "component": "TestShop", "action": "BuyUpgrade2",
                                              "value": 7}])"));
  // json equality compares whole objects. This action names no component in the scene, so the dump
  // has to leave the key out; an empty string would fail here.
  EXPECT_EQ(buy["refusedActions"], json::parse(R"([{"target": "Menu", "action": "BuyUpgrade2", "value": 8}])"));
  EXPECT_EQ(buy["picture"][0]["shape"], "roundedBox");
  // Exact equality with the double 0.22: a float merely widened would read about 0.2199999988 and
  // fail.
  EXPECT_EQ(buy["picture"][0]["cornerRadius"], 0.22);
  EXPECT_EQ(buy["picture"][0]["color"], "#2fb866ff");
  // x, y, width, height: with anchor and pivot at [0, 0] the corner lies at the position, 10 and
  // 20 from the menu's corner.
  EXPECT_EQ(buy["rect"], json({10, 20, 50, 40}));
  EXPECT_EQ(At(d, "Menu/Bar")["fill"], 0.25);
  EXPECT_EQ(At(d, "Menu/Ring")["fill"], 0.5);
  const json& cost = At(d, "Menu/Page/Cost");
  EXPECT_EQ(cost["text"], "1.00K");
  EXPECT_EQ(cost["active"], false) << "under an inactive page";
  // Neither Cost nor Page has a UiRect, so the box is the one of Menu, two levels up.
  EXPECT_EQ(cost["rect"], json({0, 0, 200, 100})) << "inside its menu's box";
  const json& ball = At(d, "Ball");
  EXPECT_EQ(ball["tag"], "Ball");
  EXPECT_EQ(ball["layer"], "Ball");
  EXPECT_EQ(ball["active"], true);
  EXPECT_EQ(ball["picture"][0]["shape"], "circle");
  // contains, not [], since indexing a const json by a key it lacks is undefined.
  EXPECT_FALSE(ball.contains("enabled"));
  EXPECT_FALSE(ball.contains("rect")) << "a world object";
}

TEST(SceneDump, ReportsAFileItCannotWrite) {
  Engine engine;
  std::string error;
  // The failure comes back as false plus a message naming the path.
  EXPECT_FALSE(SceneDump::Write(engine, "/nonexistent-folder/dump.json", error));
  EXPECT_NE(error.find("/nonexistent-folder/dump.json"), std::string::npos);
}

// A label too long for its box, a captioned button and a hit-point label on a world
// object too small for its floor, seen by a camera 60 design pixels to the unit, in a
// window at half the design size.
TEST(SceneDump, GivesTheBoundsAndSizeOfTheTextEachObjectDraws) {
  const char* scene = R"({"objects": [
    {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 8}]},
    {"name": "Menu", "components": [{"type": "UiRect", "size": [200, 100], "anchor": [0, 0], "pivot": [0, 0]}],
     "children": [
      {"name": "Title", "components": [{"type": "UiRect", "size": [40, 30], "anchor": [0, 0], "pivot": [0, 0]},
                                       {"type": "TextLabel", "text": "Prestige", "fontSize": 20, "align": "left"}]},
      {"name": "Buy", "position": [100, 50], "components": [
        {"type": "UiRect", "size": [80, 40], "anchor": [0, 0], "pivot": [0, 0]},
        {"type": "Button", "caption": "$5", "captionSize": 24}]}]},
    {"name": "Ball", "position": [1, 0, 0], "components": [
      {"type": "TextLabel", "text": "100", "fontSize": 0.1, "minPixelSize": 8}]}]})";
  Engine engine;
  ComponentRegistry r;
  RegisterPlatformComponents(r);
  SceneLoader(engine, r).LoadJson(json::parse(scene), "text.json");
  DisplayScale half{0.5f};
  // Has to be in place before the dump measures text: at 0.5 the 8-pixel floor becomes 8 / 0.5 =
  // 16 design pixels.
  engine.Provide(&half);
  engine.RunSteps(1);
  json d = SceneDump::ToJson(engine);
  auto near = [](const json& rect, std::vector<double> want) {
    for (size_t i = 0; i < 4; ++i)
      if (std::abs(rect[i].get<double>() - want[i]) > 0.01) return false;
    return true;
  };
  // Shrunk to its box's width, as the drawer shrinks it.
  const json& title = At(d, "Menu/Title");
  // Text width grows in proportion to font size. Had the word measured 80 at size 20, the size
  // that fits the 40-wide box would be 20 * 40 / 80 = 10.
  double size = 20 * 40 / TextMetrics::Width("Prestige", 20, false);
  EXPECT_NEAR(title["fontSize"].get<double>(), size, 0.01);
  // The line is centred in the 30-high box, so its top lies half a line above 15. Adding the
  // ascent reaches the baseline, and taking off the cap height gives the top of the capitals,
  // where the text rectangle starts.
  double inkTop = 15 - TextMetrics::LineHeight(size) / 2 + (TextMetrics::kAscent - TextMetrics::kCapHeight) * size;
  EXPECT_TRUE(near(title["textRect"], {0, inkTop, 40, (TextMetrics::kCapHeight + TextMetrics::kDescent) * size}))
      << title["textRect"];
  // A caption is centred on its button, at its own size, however wide.
  const json& buy = At(d, "Menu/Buy");
  EXPECT_EQ(buy["fontSize"], 24);
  double w = TextMetrics::Width("$5", 24, true);
  // The button starts at 100 and is 80 wide, so its centre is 100 + 40 = 140.
  EXPECT_NEAR(buy["textRect"][0].get<double>(), 140 - w / 2, 0.01);
  EXPECT_NEAR(buy["textRect"][2].get<double>(), w, 0.01);
  // 0.1 units is 6 design px; the 8-pixel floor in a half-size window is 16.
  const json& ball = At(d, "Ball");
  EXPECT_EQ(ball["fontSize"], 16);
  // Left edge plus half the width is the text's centre. The ball is one unit, 60 pixels, right of
  // the view's centre at 270.
  EXPECT_NEAR(ball["textRect"][0].get<double>() + ball["textRect"][2].get<double>() / 2, 270 + 60, 0.01);
  EXPECT_FALSE(At(d, "Menu").contains("textRect")) << "draws no text";
}
