#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/OptionValues.h"

using namespace sf;

namespace {
int Parse(std::vector<std::string> args, GameOptions* out = nullptr) {
  GameOptions o;
  int status = ParseGameOptions(args, o);
  if (out) *out = o;
  return status;
}
}  // namespace

// Every value parses whole, in plain decimal and in range: an out-of-range float to
// integer conversion (nan, inf, 1e308 seconds) or a silent wrap never happens.
TEST(CommandLine, ValuesAreParsedStrictly) {
  const std::vector<std::vector<std::string>> refused = {
      {"--headless", "--seconds", "nan"},    {"--headless", "--seconds", "inf"},
      {"--headless", "--seconds", "1e308"},  {"--headless", "--seconds", ""},
      {"--headless", "--seconds", "0x10"},   {"--headless", "--seconds", "-1"},
      {"--headless", "--seconds", "1e3"},    {"--headless", "--seconds", " 5"},
      {"--headless", "--seconds", "99999999999"},
      {"--seed", "18446744073709551616"},    {"--seed", "-1"},
      {"--seed", "1e5"},                     {"--seed", ""},
      {"--seed", "0x10"},                    {"--data", ""},
      {"--seconds"},                         {"--frobnicate"},
  };
  for (const auto& args : refused) {
    std::string joined;
    for (auto& a : args) joined += "'" + a + "' ";
    EXPECT_EQ(Parse(args), 2) << joined;
  }
  GameOptions o;
  ASSERT_EQ(Parse({"--headless", "--seconds", "2.5", "--seed", "18446744073709551615"}, &o), kRun);
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_TRUE(o.seedGiven);
  ASSERT_EQ(Parse({"--headless", "--seconds", "0"}, &o), kRun);
  EXPECT_EQ(o.seconds, 0);
  EXPECT_EQ(Parse({"--help"}), kShowHelp);
}

TEST(CommandLine, AnOptionThatDoesNotApplyToTheModeIsAnError) {
  EXPECT_EQ(Parse({"--headless", "--seconds", "1", "--screenshot", "x.png"}), 2);
  EXPECT_EQ(Parse({"--headless", "--seconds", "1", "--script", "taps.txt"}), 2);
  EXPECT_EQ(Parse({"--headless", "--seconds", "1", "--real-time"}), 2);  // no clock to pace
  EXPECT_EQ(Parse({"--headless"}), 2);  // a headless run needs its length
  EXPECT_EQ(Parse({"--seconds", "1", "--screenshot", "x.png"}), kRun);
  // The choices log lists a scripted player's choices: with no player it is a mistake.
  EXPECT_EQ(Parse({"--seconds", "1", "--decisions", "choices.txt"}), 2);
  EXPECT_EQ(Parse({"--seconds", "1", "--autoplay", "greedy", "--decisions", "choices.txt"}), kRun);
}

// --window takes two whole numbers joined by one 'x', each a side in range; a bad size
// is refused, never silently replaced by a default size.
TEST(CommandLine, WindowSizeIsTwoWholeSidesInRange) {
  for (const char* bad : {"", "270", "x480", "270x", "270X480", "270*480", "270x480x2", "-270x480", "270x-480",
                          "0x0", "134x480", "270x8193", "270.5x480", "1e3x480", " 270x480", "270 x 480",
                          "99999999999999999999x480"})
    EXPECT_EQ(Parse({"--window", bad}), 2) << "'" << bad << "'";
  EXPECT_EQ(Parse({"--window"}), 2);
  // A headless run has no window to size.
  EXPECT_EQ(Parse({"--headless", "--seconds", "1", "--window", "270x480"}), 2);
  GameOptions o;
  ASSERT_EQ(Parse({"--window", "270x480"}, &o), kRun);
  EXPECT_EQ(o.windowWidth, 270);
  EXPECT_EQ(o.windowHeight, 480);
  ASSERT_EQ(Parse({"--window", "135x8192"}, &o), kRun);
  EXPECT_EQ(o.windowWidth, 135);
  EXPECT_EQ(o.windowHeight, 8192);
  ASSERT_EQ(Parse({}, &o), kRun);
  EXPECT_EQ(o.windowWidth, 0);  // unset: the display chooses
}

TEST(CommandLine, ValueReadersTakeOnlyPlainDecimalInRange) {
  double d = -1;
  EXPECT_TRUE(ParseDecimal("007.50", 0, 10, d));
  EXPECT_EQ(d, 7.5);
  for (const char* bad : {"", ".", "+1", "1e2", "0x1", "nan", "inf", "11", "1,5"})
    EXPECT_FALSE(ParseDecimal(bad, 0, 10, d)) << bad;
  uint64_t u = 0;
  EXPECT_TRUE(ParseWhole("42", 1, 100, u));
  EXPECT_EQ(u, 42u);
  for (const char* bad : {"", "0", "101", "4 2", "-4", "99999999999999999999999"}) EXPECT_FALSE(ParseWhole(bad, 1, 100, u)) << bad;
}
