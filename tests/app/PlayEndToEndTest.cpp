// Plays the first minute of a fresh game in the real window build, under SDL's
// offscreen video driver and dummy audio, with a script of taps: the Laser on the first
// level, a weapon bought on a spot, then sold with two slow taps. The script prints the
// labels the player reads, and the money they show must follow the rules whatever the
// falling balls have earned meanwhile: money = start money + level income − spent +
// paid back. Each step leaves a screenshot in play-shots/ of the build folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRun.h"

namespace {

namespace fs = std::filesystem;
using sf::test::GameRun;
using sf::test::Printed;
using sf::test::RunGame;

const char* kSpot = "Levels/LevelPochinko/Spots/WeaponSpot1";
const char* kOtherSpotCost = "Levels/LevelPochinko/Spots/WeaponSpot2/WeaponUnused/Canvas/Cost";
const char* kIncome = "Levels/LevelPochinko/Labels/Income";
const char* kDropped = "Levels/LevelPochinko/Labels/Dropped";

/// "$12.34" or "Level income: $12.34" as a number.
double Dollars(const std::string& text) {
  size_t at = text.find('$');
  return at == std::string::npos ? -1 : std::strtod(text.c_str() + at + 1, nullptr);
}

std::string Script(const fs::path& shots) {
  auto shot = [&](const char* name) { return (shots / name).string(); };
  std::string spot = kSpot, weapon = std::string(kSpot) + "/Laser";
  return "# A fresh game asks about the tutorial; declined, the selection screen is open\n"
         "# on the first level.\n"
         "0.3 screenshot " + shot("1-fresh-game.png") + "\n"
         "0.3 print HUD/Money\n"
         "0.35 tap Tutorial/TutorialMenu/Card/Decline\n"
         "0.5 tap WeaponSelection/Kind0\n"
         "# The Laser's first ball drops at once.\n"
         "2.5 screenshot " + shot("2-laser-balls-fall.png") + "\n"
         "2.5 print " + kDropped + "\n"
         "2.6 print HUD/Money\n"
         "2.6 print " + kIncome + "\n"
         "2.6 tap " + spot + "/WeaponUnused\n"
         "2.8 print HUD/Money\n"
         "2.8 print " + kIncome + "\n"
         "2.8 print " + kOtherSpotCost + "\n"
         "2.8 screenshot " + shot("3-weapon-bought.png") + "\n"
         "3.0 tap " + weapon + "\n"
         "3.2 screenshot " + shot("4-weapon-marked.png") + "\n"
         "3.8 tap " + weapon + "\n"
         "4.0 print HUD/Money\n"
         "4.0 print " + kIncome + "\n"
         "4.0 print " + kOtherSpotCost + "\n"
         "4.0 screenshot " + shot("5-weapon-sold.png") + "\n"
         "4.1 quit\n";
}

TEST(PlayEndToEnd, AFreshGamePicksTheLaserBuysAWeaponForFiveAndSellsIt) {
  if (!fs::exists(SHRINKFALL_BINARY)) GTEST_SKIP() << "no window build";
  fs::path dir = fs::temp_directory_path() / ("shrinkfall-play-" + std::to_string(::getpid()));
  // Beside the build's programs, whichever folder the tests run from.
  fs::path shots = fs::path(SHRINKFALL_BINARY).parent_path().parent_path().parent_path() / "play-shots";
  fs::create_directories(dir);
  fs::create_directories(shots);
  GameRun run = RunGame(Script(shots), dir);
  std::ifstream errors(dir / "stderr.txt");
  std::string stderrText((std::istreambuf_iterator<char>(errors)), {});
  if (stderrText.find("this build has no window") != std::string::npos) GTEST_SKIP() << "built without SDL";
  ASSERT_EQ(run.status, 0) << stderrText;

  const Printed& p = run.printed;
  auto at = [&](const std::string& path, size_t i) {
    auto it = p.find(path);
    return it != p.end() && i < it->second.size() ? it->second[i] : std::string("(not printed)");
  };
  EXPECT_EQ(at("HUD/Money", 0), "$10.00") << "the start money";
  EXPECT_EQ(at(kDropped, 0), "Total balls dropped: 1") << "picking the Laser drops the first ball";

  // Every printed money figure: start money, plus what the level earned, less what the
  // shop took, plus what it paid back. The labels round to cents.
  struct Step {
    size_t print;
    double shopBalance;
    const char* what;
  };
  const Step steps[] = {{1, 0, "before buying"}, {2, -5, "after buying one weapon"},
                        {3, -5 + 7 / 1.5 * 0.5, "after selling it at the price of 7"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    double money = Dollars(at("HUD/Money", s.print)), income = Dollars(at(kIncome, s.print - 1));
    ASSERT_GE(money, 0) << at("HUD/Money", s.print);
    ASSERT_GE(income, 0) << at(kIncome, s.print - 1);
    EXPECT_NEAR(money, 10 + income + s.shopBalance, 0.011) << at("HUD/Money", s.print) << " with " << at(kIncome, s.print - 1);
  }
  EXPECT_EQ(at(kOtherSpotCost, 0), "$7") << "one weapon stands";
  EXPECT_EQ(at(kOtherSpotCost, 1), "$5") << "none stands";
  for (const char* name : {"1-fresh-game.png", "2-laser-balls-fall.png", "3-weapon-bought.png", "4-weapon-marked.png",
                           "5-weapon-sold.png"})
    EXPECT_GT(fs::exists(shots / name) ? fs::file_size(shots / name) : 0, 1000u) << name;
  fs::remove_all(dir);
}

}  // namespace
