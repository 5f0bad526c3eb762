// The shipped game started from a save folder, as a returning player starts it: the
// program loads the save in its own start-up order and the test reads what the screen
// shows (the labels a script prints, the scene it dumps). Each case is one the tests of
// the single components cannot see: the order of the start-up, the routing of a video's
// reward, what start-up shows, and what an edited or damaged save turns into.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/GameRun.h"
#include "persistence/SaveFile.h"
#include "platform/base/DateTime.h"
#include "platform/base/DateTimeFormat.h"
#include "platform/base/Storage.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

/// A game in progress with no weapon kind given anywhere (so no ball earns during the
/// run), saved `hoursAgo` hours back with an income of 10 a second.
sf::SaveData Returning(double hoursAgo) {
  sf::SaveData s;
  s.money = 100;
  s.prestigeValueBoost = 100;
  s.weaponCost = 5;
  s.curIncome = 10;
  s.curDateTime =
      sf::DateTimeFormat::Invariant().Format(sf::LocalClock().Now() + sf::TimeSpan::FromSeconds(-3600 * hoursAgo));
  return s;
}

struct Played {
  int status = -1;
  sf::test::Printed printed;
  std::string errors;
  std::map<std::string, Json> objects;  ///< the scene the script dumped last, by path

  std::string Printed(const std::string& path, size_t i = 0) const {
    auto it = printed.find(path);
    return it != printed.end() && i < it->second.size() ? it->second[i] : "(not printed)";
  }
  const Json& Object(const std::string& path) const {
    static const Json kNone = Json::object();
    auto it = objects.find(path);
    return it != objects.end() ? it->second : kNone;
  }
  bool Active(const std::string& path) const { return Object(path).value("active", false); }
  std::string Text(const std::string& path) const { return Object(path).value("text", "(no text)"); }
};

/// Writes `save` into a save folder of its own and plays `script` on the window build;
/// "@DUMP" in the script names a file for a dump step, read back into Played::objects.
Played Play(const std::string& name, const sf::SaveData& save, std::string script, const std::string& options = "") {
  fs::path dir = fs::temp_directory_path() / ("shrinkfall-saved-game-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "save");
  sf::Storage storage(dir / "save");
  Played run;
  if (!sf::SaveFile(storage).Save(save, sf::Storage::Flush::No)) return run;
  fs::path dump = dir / "scene.json";
  for (size_t at; (at = script.find("@DUMP")) != std::string::npos;) script.replace(at, 5, dump.string());
  sf::test::GameRun game = sf::test::RunGame(script, dir, options);
  run.status = game.status;
  run.printed = game.printed;
  std::stringstream errors;
  errors << std::ifstream(dir / "stderr.txt").rdbuf();
  run.errors = errors.str();
  if (std::ifstream in{dump}) {
    Json scene = Json::parse(in, nullptr, false);
    if (scene.is_array())
      for (const Json& o : scene) run.objects[o.value("path", "")] = o;
  }
  fs::remove_all(dir);
  return run;
}

bool NoWindow(const Played& r) { return r.errors.find("this build has no window") != std::string::npos; }

constexpr const char* kMessage = "OfflineWindow/Message";

// Prestige upgrade 5 adds an hour of paid absence per level to the two hours: it must be
// restored before the welcome-back sum is worked out, or the player is paid for two.
TEST(SavedGameEndToEnd, TheOfflineCapCountsThePrestigeHoursOfTheSave) {
  sf::SaveData s = Returning(6);
  s.prestigeUpgrade5Level = 3;
  Played r = Play("offline-cap", s, "0.3 print " + std::string(kMessage) + "\n0.4 quit\n");
  if (NoWindow(r)) GTEST_SKIP() << "built without SDL";
  ASSERT_EQ(r.status, 0) << r.errors;
  // Five hours at 10 a second, a fifth of it: 36,000.
  EXPECT_EQ(r.Printed(kMessage), "You were offline for 5h 0m 0s and accumulated $36.00K");
}

// "Get double" on the welcome-back window plays a video; watched to its end, it pays
// twice the sum and closes the window.
TEST(SavedGameEndToEnd, AWatchedVideoPaysTheOfflineSumTwice) {
  Played r = Play("offline-double", Returning(6),
               "0.3 print " + std::string(kMessage) +
                   "\n"
                   "0.4 tap OfflineWindow/Double\n"
                   "3.0 print HUD/Money\n"
                   "3.0 dump @DUMP\n"
                   "3.1 quit\n",
               "--ad-seconds 1");
  if (NoWindow(r)) GTEST_SKIP() << "built without SDL";
  ASSERT_EQ(r.status, 0) << r.errors;
  ASSERT_EQ(r.Printed(kMessage), "You were offline for 2h 0m 0s and accumulated $14.40K");
  EXPECT_EQ(r.Printed("HUD/Money"), "$28.90K") << "100 + 2 x 14,400";
  ASSERT_FALSE(r.objects.empty()) << "no scene dumped";
  EXPECT_FALSE(r.Active("OfflineWindow")) << "collected: the window is closed";
}

// A boost still running at the last save goes on at start-up, and shows as running: the
// indicator in place of the button that offers it.
TEST(SavedGameEndToEnd, ABoostLeftInTheSaveShowsItsIndicatorAtStartUp) {
  sf::SaveData s = Returning(30.0 / 3600);  // half a minute of the boost ran down
  s.curIncome = 0.02;
  s.adTime = 600;
  Played r = Play("boost", s, "0.3 dump @DUMP\n0.4 quit\n");
  if (NoWindow(r)) GTEST_SKIP() << "built without SDL";
  ASSERT_EQ(r.status, 0) << r.errors;
  ASSERT_FALSE(r.objects.empty()) << "no scene dumped";
  EXPECT_TRUE(r.Active("BoostBar/BoostCounter"));
  EXPECT_FALSE(r.Active("BoostBar/BoostButton"));
  EXPECT_EQ(r.Text("BoostBar/BoostCounter/Time").substr(0, 5), "0:09:") << "about 570 s left";
}

// Edited or damaged values are repaired before the game applies them: what the screen
// shows is a playable game, and the log lists each repair.
TEST(SavedGameEndToEnd, AnEditedOrDamagedSaveIsRepairedBeforeItIsShown) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    void (*edit)(sf::SaveData&);
    const char* path;  ///< a label that shows the repaired value
    const char* shown;
    const char* logged;
  } cases[] = {
      {"NaN money", [](sf::SaveData& s) { s.money = kNaN; }, "HUD/Money", "$10.00",
       "money, weaponCost were not a number (NaN or infinite): set to the value a fresh game starts with"},
      {"an infinite weapon price", [](sf::SaveData& s) { s.weaponCost = std::numeric_limits<double>::infinity(); },
       "Levels/LevelPochinko/Spots/WeaponSpot1/WeaponUnused/Canvas/Cost", "$5", "money, weaponCost were not"},
      {"Laser damage at -5", [](sf::SaveData& s) { s.weaponUpgrades1[0] = -5; },
       "UpgradeMenus/WeaponMenu/Pages/Kind0/Track1/Buy/Cost", "5",
       "weaponUpgrades1[0] was -5, outside 0..10: set to 0"},
      {"drop time at -40", [](sf::SaveData& s) { s.levelUpgrades2[0] = -40; },
       "UpgradeMenus/LevelMenu/Pages/Level0/Track2/Text", "Time between ball drops: (10s -> 9.5s)",
       "levelUpgrades2[0] was -40, outside 0..16: set to 0"},
      {"prestige upgrade 1 at -1", [](sf::SaveData& s) { s.prestigeUpgrade1Level = -1; },
       "WeaponSelection/Kind0/WeaponText", "Laser", "prestigeUpgrade1Level was -1, outside 0..17: set to 0"},
  };
  // The edits touch values that no label shares, so one start shows every repair.
  sf::SaveData s = Returning(0);
  s.curIncome = 0.02;
  s.weaponLevel[0] = 0;  // the Laser on the first course: its menus and spots are up
  for (const Case& c : cases) c.edit(s);
  Played r = Play("repaired", s, "0.3 dump @DUMP\n0.4 quit\n");
  if (NoWindow(r)) GTEST_SKIP() << "built without SDL";
  ASSERT_EQ(r.status, 0) << r.errors;
  ASSERT_FALSE(r.objects.empty()) << "no scene dumped";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(r.Text(c.path), c.shown);
    EXPECT_NE(r.errors.find(std::string("save: repaired on load: ") + c.logged), std::string::npos) << r.errors;
  }
}

}  // namespace
