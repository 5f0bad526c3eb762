// Plays the upgrade menus in the real window build under SDL's offscreen driver: a
// game started with --money picks the Laser, opens the weapon menu, buys two levels of
// the Laser's damage and one of its range by tapping, switches to the level menu and
// buys the first level's ball value three times. The printed labels must follow the
// rules whatever the falling balls earn meanwhile, and the scene dumps must show the
// controls by what they are and what they say.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kWeaponPage = "UpgradeMenus/WeaponMenu/Pages/Kind0";
const std::string kLevelPage = "UpgradeMenus/LevelMenu/Pages/Level0";
const char* kIncome = "Levels/LevelPochinko/Labels/Income";

double Dollars(const std::string& text) {
  size_t at = text.find('$');
  if (at == std::string::npos) return -1;
  char* end = nullptr;
  double v = std::strtod(text.c_str() + at + 1, &end);
  return *end == 'K' ? v * 1000 : v;
}

std::string Script(const fs::path& dir, const fs::path& shots) {
  std::string w = kWeaponPage, l = kLevelPage;
  return "0.3 print HUD/Money\n"
         "0.2 tap Tutorial/TutorialMenu/Card/Decline\n"
         "0.3 tap WeaponSelection/Kind0\n"
         "0.5 dump " + (dir / "closed.json").string() + "\n"
         "0.6 tap MenuButtons/WeaponButton\n"
         "0.8 print " + w + "/Track1/Buy/Cost\n"
         "0.8 print " + w + "/DPS\n"
         "0.8 screenshot " + (shots / "upgrades-1-weapon-menu.png").string() + "\n"
         "1.0 tap " + w + "/Track1/Buy\n"
         "1.1 tap " + w + "/Track1/Buy\n"
         "1.2 tap " + w + "/Track2/Buy\n"
         "1.3 print " + w + "/Track1/Buy/Cost\n"
         "1.3 print " + w + "/Track2/Buy/Cost\n"
         "1.3 print " + w + "/DPS\n"
         "1.3 print HUD/Money\n"
         "1.3 print " + kIncome + "\n"
         "1.3 screenshot " + (shots / "upgrades-2-weapon-bought.png").string() + "\n"
         "1.4 tap MenuButtons/LevelButton\n"
         "1.6 print " + l + "/Track1/Text\n"
         "1.6 print " + l + "/Track1/Buy/Cost\n"
         "1.7 tap " + l + "/Track1/Buy\n"
         "1.8 tap " + l + "/Track1/Buy\n"
         "1.9 tap " + l + "/Track1/Buy\n"
         "2.0 print " + l + "/Track1/Text\n"
         "2.0 print " + l + "/Track1/Buy/Cost\n"
         "2.0 print " + l + "/Track2/Text\n"
         "2.0 print HUD/Money\n"
         "2.0 print " + kIncome + "\n"
         "2.0 screenshot " + (shots / "upgrades-3-level-bought.png").string() + "\n"
         "2.1 dump " + (dir / "open.json").string() + "\n"
         "2.2 quit\n";
}

json ReadJson(const fs::path& file) {
  std::ifstream f(file);
  return json::parse(f);
}

/// The one entry whose button calls `action` with `value` on `component`.
const json* ButtonCalling(const json& dump, const std::string& component, const std::string& action, int value) {
  const json* found = nullptr;
  for (const json& e : dump)
    for (const json& a : e.value("actions", json::array()))
      if (a.value("component", "") == component && a["action"] == action && a.value("value", -1) == value) {
        if (found) return nullptr;  // two would be ambiguous
        found = &e;
      }
  return found;
}

const json* At(const json& dump, const std::string& path) {
  for (const json& e : dump)
    if (e["path"] == path) return &e;
  return nullptr;
}

TEST(UpgradeMenusEndToEnd, TapsBuyTracksOfBothMenusAndTheLabelsFollowTheRules) {
  if (!fs::exists(SHRINKFALL_BINARY)) GTEST_SKIP() << "no window build";
  fs::path dir = fs::temp_directory_path() / ("shrinkfall-upgrades-" + std::to_string(::getpid()));
  fs::path shots = fs::path(SHRINKFALL_BINARY).parent_path().parent_path().parent_path() / "play-shots";
  fs::create_directories(dir);
  fs::create_directories(shots);
  sf::test::GameRun run = sf::test::RunGame(Script(dir, shots), dir, "--money 5000");
  std::ifstream errors(dir / "stderr.txt");
  std::string stderrText((std::istreambuf_iterator<char>(errors)), {});
  if (stderrText.find("this build has no window") != std::string::npos) GTEST_SKIP() << "built without SDL";
  ASSERT_EQ(run.status, 0) << stderrText;
  auto at = [&](const std::string& path, size_t i) {
    auto it = run.printed.find(path);
    return it != run.printed.end() && i < it->second.size() ? it->second[i] : std::string("(not printed)");
  };
  const std::string w = kWeaponPage, l = kLevelPage;

  EXPECT_EQ(at("HUD/Money", 0), "$5.00K") << "--money sets the start money";
  EXPECT_EQ(at(w + "/Track1/Buy/Cost", 0), "5");
  EXPECT_EQ(at(w + "/Track1/Buy/Cost", 1), "980") << "5 x 14^2 after two purchases";
  EXPECT_EQ(at(w + "/Track2/Buy/Cost", 0), "130") << "10 x 13 after one";
  EXPECT_NE(at(w + "/DPS", 0), at(w + "/DPS", 1)) << "the damage track moves the estimate";
  EXPECT_EQ(at(l + "/Track1/Text", 0), "Base ball cost: (1 -> 2)");
  EXPECT_EQ(at(l + "/Track1/Buy/Cost", 0), "5");
  EXPECT_EQ(at(l + "/Track1/Text", 1), "Base ball cost: (4 -> 5)");
  EXPECT_EQ(at(l + "/Track1/Buy/Cost", 1), "320");
  EXPECT_EQ(at(l + "/Track2/Text", 0), "Time between ball drops: (10s -> 9.5s)");
  // Money = start + what the level earned - what the shops took (5 + 70 + 10, then
  // 5 + 20 + 80). Money above 1,000 reads in K with two decimals: a 5 unit tolerance.
  const double spent[] = {85, 190};
  for (size_t i = 0; i < 2; ++i) {
    double money = Dollars(at("HUD/Money", i + 1)), income = Dollars(at(kIncome, i));
    ASSERT_GE(income, 0) << at(kIncome, i);
    EXPECT_NEAR(money, 5000 + income - spent[i], 5.01) << at("HUD/Money", i + 1) << " with " << at(kIncome, i);
  }

  // The dumps: controls found by what they do, not by their paths.
  json closed = ReadJson(dir / "closed.json"), open = ReadJson(dir / "open.json");
  ASSERT_TRUE(closed.is_array());
  const json* menu = At(closed, "UpgradeMenus/WeaponMenu");
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE((*menu)["active"].get<bool>()) << "no menu is open before the tap";
  const json* laserDamage = ButtonCalling(open, "WeaponUpgrades", "BuyUpgrade1", 0);
  ASSERT_NE(laserDamage, nullptr);
  EXPECT_EQ((*laserDamage)["path"], w + "/Track1/Buy");
  EXPECT_FALSE((*laserDamage)["active"].get<bool>()) << "the weapon menu closed when the level menu opened";
  EXPECT_TRUE((*laserDamage)["enabled"].get<bool>()) << "980 is covered";
  const json* ballValue = ButtonCalling(open, "LevelUpgrades", "BuyUpgrade1", 0);
  ASSERT_NE(ballValue, nullptr);
  EXPECT_TRUE((*ballValue)["active"].get<bool>());
  ASSERT_TRUE(ballValue->contains("rect"));
  const json& r = (*ballValue)["rect"];
  EXPECT_GE(r[0].get<double>(), 0);
  EXPECT_LE(r[0].get<double>() + r[2].get<double>(), 540);
  EXPECT_GT(r[2].get<double>(), 40) << "a button a finger can hit";
  const json* bar = At(open, l + "/Track1/Bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_NEAR((*bar)["fill"].get<double>(), 3.0 / 19, 1e-6);
  const json* text = At(open, l + "/Track1/Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ((*text)["text"], "Base ball cost: (4 -> 5)");
  fs::remove_all(dir);
}

}  // namespace
