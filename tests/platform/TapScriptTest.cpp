/*
 * Checks the parser that turns timed script lines into steps and the player that carries them out
 * on an engine. Parse throws a LoadError for a bad line, while the player meets its errors during
 * play: Advance returns false and Error() says why. The caller drives the clock by passing the
 * time to Advance, and gets screenshots and printed text through callbacks set beforehand.
 */
#include <gtest/gtest.h>

#include "platform/EngineTestSupport.h"
#include "platform/TapScript.h"

using namespace sf;
using namespace sf::test;

TEST(TapScript, ParsesStepsInTimeOrder) {
  TapScript s = TapScript::Parse(
      "# a comment\n"
      "1.5 tap Menu/Buy   # trailing comment\n"
      "0.5 tap 270 480\n"
      "\n"
      "2 drag 10 900 400 900 0.3\n"
      "3 screenshot out.png\n"
      "4 quit\n",
      "t");
  ASSERT_EQ(s.steps.size(), 5u);
  EXPECT_EQ(s.steps[0].from, (Vec2{270, 480}));
  EXPECT_EQ(s.steps[1].target, "Menu/Buy");
  EXPECT_EQ(s.steps[1].line, 2);
  EXPECT_EQ(s.steps[2].kind, TapScript::Kind::Drag);
  EXPECT_DOUBLE_EQ(s.steps[2].seconds, 0.3);
  EXPECT_EQ(s.steps[3].target, "out.png");
  EXPECT_EQ(s.steps[4].kind, TapScript::Kind::Quit);
}

TEST(TapScript, BadLinesNameTheLineAndTheFault) {
  struct Case { const char* text; const char* message; };
  const Case cases[] = {
      {"soon tap 1 2", "line 1: expected a time"},
      {"-1 tap 1 2", "line 1: expected a time"},
      {"1", "line 1: expected tap, drag"},
      {"1 poke 3 4", "'poke' is not tap"},
      {"\n1 tap 600 10", "line 2: the point lies off"},
      {"1 tap 10 20 30", "tap takes x y"},
      {"1 drag 1 2 3 4", "drag takes"},
      {"1 drag 1 2 3 4 0", "drag takes"},
      {"1 screenshot", "screenshot takes one file"},
      {"1 quit now", "quit takes nothing"},
      {"1 print", "print takes one object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      TapScript::Parse(c.text, "s.txt");
      ADD_FAILURE() << "no error";
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // rfind from position 0 can match only at the start, so this checks that the message begins
      // with the script's name.
      EXPECT_EQ(std::string(e.what()).rfind("s.txt: ", 0), 0u);
    }
  }
}

TEST(TapScriptPlayer, TapsGoDownAtTheirTimeAndUpSoonAfter) {
  Engine e;
  TapScriptPlayer p(TapScript::Parse("0.1 tap 100 200\n0.3 drag 0 0 100 0 0.1\n", "t"));
  std::vector<std::pair<double, size_t>> seen;
  for (double t = 0; t < 0.6; t += 0.02) {
    // Advance comes before RunSteps, so the step already sees the touches due at t.
    ASSERT_TRUE(p.Advance(e, t));
    e.RunSteps(1);
    seen.push_back({t, e.GetInput().AllTouches().size()});
    // t is a sum of inexact 0.02s, so the check keeps clear of 0.1 itself and looks at about 0.12.
    if (t > 0.11 && t < 0.14) {
      ASSERT_EQ(e.GetInput().AllTouches().size(), 1u);
      EXPECT_EQ(e.GetInput().AllTouches()[0].position, (Vec2{100, 200}));
    }
  }
  EXPECT_TRUE(p.Finished());
  EXPECT_EQ(e.GetInput().AllTouches().size(), 0u);
  // The drag starts at 0.3 and lasts 0.1; the end time lies 0.05 after that, at 0.45.
  EXPECT_NEAR(p.EndTime(), 0.45, 1e-9);
}

TEST(TapScriptPlayer, ScreenshotAndQuitStepsReportOnce) {
  Engine e;
  TapScriptPlayer p(TapScript::Parse("0 screenshot a.png\n0.1 quit\n", "t"));
  std::vector<std::string> shots;
  p.onScreenshot = [&](const std::string& f) { shots.push_back(f); };
  p.Advance(e, 0);
  // The screenshot step is past by now and must not fire again.
  p.Advance(e, 0.05);
  EXPECT_EQ(shots, (std::vector<std::string>{"a.png"}));
  EXPECT_FALSE(e.QuitRequested());
  p.Advance(e, 0.1);
  EXPECT_TRUE(e.QuitRequested());
}

TEST(TapScriptPlayer, ANamedObjectThatIsNotThereStopsThePlayer) {
  Engine e;
  TapScriptPlayer p(TapScript::Parse("0 tap Nowhere\n", "t"));
  // Parsing accepted the name; objects are looked up when the step is played.
  EXPECT_FALSE(p.Advance(e, 0));
  EXPECT_NE(p.Error().find("no object 'Nowhere'"), std::string::npos);
}

TEST(TapScriptPlayer, PrintStepsReportTheTextANamedLabelOrButtonShows) {
  Engine e;
  LoadScene(e, nlohmann::json::parse(R"({"objects": [
    {"name": "HUD", "children": [{"name": "Money", "components": [{"type": "TextLabel", "text": "$12.50"}]}]},
    {"name": "Buy", "components": [{"type": "UiRect", "size": [10, 10]}, {"type": "Button", "caption": "$5"}]},
    {"name": "Blank"}]})"));
  TapScriptPlayer p(TapScript::Parse("0 print HUD/Money\n0.1 print Buy\n0.2 print Blank\n", "t"));
  std::vector<std::string> lines;
  p.onPrint = [&](const std::string& l) { lines.push_back(l); };
  // One call carries out both steps due by 0.1, in order, even though it skips past time 0.
  EXPECT_TRUE(p.Advance(e, 0.1));
  EXPECT_EQ(lines, (std::vector<std::string>{"HUD/Money: $12.50", "Buy: $5"}));
  EXPECT_FALSE(p.Advance(e, 0.2));
  EXPECT_NE(p.Error().find("line 3: 'Blank' shows no text"), std::string::npos) << p.Error();
}
