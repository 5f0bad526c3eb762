// Plays the screens a player meets, from a fresh game to a late one with every course
// open, in the window build under SDL's offscreen driver at the design size and at half
// of it, dumps each and checks its layout (LayoutCheck.h). Faults we know of and have
// not fixed yet are listed in kKnown with the reason; any other fault fails. The check
// itself is proven on planted faults: an overlap and a price too wide for its button.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "app/LayoutCheck.h"
#include "persistence/SaveDataJson.h"
#include "persistence/StatisticsFile.h"
#include "platform/base/DateTime.h"
#include "platform/base/DateTimeFormat.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using sf::test::LayoutFault;
namespace rule = sf::test::rule;

/// A fault seen today and not fixed yet: on `screen` (a name, a prefix ending in "*" or
/// "*" for every screen), at either size, of `rule`, about the object `what` starts with
/// (empty: any). Each fix removes its row.
struct Known {
  const char* screen;
  const std::string& rule;
  const char* what;
  const char* reason;
};

// None today: a fault found later is fixed or listed here with its reason.
const std::vector<Known> kKnown = {};

struct Size {
  const char* name;
  const char* option;
  double pixelsPerUnit;
};
const Size kSizes[] = {{"540x960", "", 1.0}, {"270x480", "--window 270x480", 0.5}};

/// One game run: its start options, a save to start from (empty: a fresh game) and a
/// script whose `dump NAME` lines name the screens.
struct GameScript {
  std::string name;
  std::string options;
  std::string save;  ///< save JSON, or empty
  std::vector<std::string> steps;
  std::string statistics = {};  ///< the statistics file beside the save, or empty
};

fs::path ShotsDir() {
  return fs::path(SHRINKFALL_BINARY).parent_path().parent_path().parent_path() / "layout-shots";
}

std::string SaveJson(int levelsOpen, double money, double points, int weaponsPerLevel, bool away) {
  sf::SaveData s;
  s.money = money;
  s.totalEarnings = money * 6;  // a gain of many points waits
  s.prestigePointsCurrent = points;
  s.prestigePointsTotal = points;
  s.prestigeValueBoost = 100 + points * 0.01;
  s.prestigePointsGain = s.totalEarnings / 1000 - points;
  s.prestigeUpgrade1Level = levelsOpen - 1;
  s.prestigeUpgrade2Level = levelsOpen / 3;
  int bought = 0;
  for (int level = 0; level < levelsOpen; ++level) {
    s.weaponLevel[size_t(level)] = level;
    s.levelUpgrades1[size_t(level)] = 20 + level;
    s.levelUpgrades2[size_t(level)] = 5;
    s.weaponUpgrades1[size_t(level)] = 10 + level;
    s.levelDroppedCounts[size_t(level)] = 120000 + 997 * level;
    s.levelIncomeCounts[size_t(level)] = money * 0.05;
  }
  // Spread over the courses, with empty spots (and their prices) between.
  for (int spot = 0; spot < 66 && bought < weaponsPerLevel * levelsOpen; spot += 4 - weaponsPerLevel, ++bought)
    s.weaponAssignments[size_t(spot)] = true;
  s.weaponBoughtCount = bought;
  s.weaponCost = std::floor(5 * std::pow(1.5, bought));
  s.curIncome = away ? money / 1000 : 0;  // nothing to pay: no welcome-back window
  s.curDateTime = sf::DateTimeFormat::Invariant().Format(sf::LocalClock().Now() +
                                                         sf::TimeSpan::FromSeconds(away ? -3600 : -1));
  return sf::SaveDataJson::Dump(s);
}

/// Statistics of long play: many runs, every course and kind with large figures, the
/// charts full.
std::string StatisticsJson(double money, int resets) {
  sf::PlayStatistics s;
  for (int level = 0; level < sf::kLevelCount; ++level) {
    s.allTime.ballMoney[size_t(level)] = money * (1 + level);
    s.allTime.dropped[size_t(level)] = s.allTime.scored[size_t(level)] = 9876543 + level;
  }
  for (int kind = 0; kind < sf::kWeaponCount; ++kind) s.allTime.damage[size_t(kind)] = money * 3.7;
  s.allTime.offlineMoney = s.allTime.largestOffline = money / 3;
  s.allTime.refundMoney = money / 7;
  s.allTime.bestIncome = money / 1000;
  s.allTime.resets = resets;
  s.allTime.pointsEarned = money / 5e5;
  const double hours = 400;
  s.allTime.secondsPlayed = hours * 3600;
  s.run = s.allTime;
  s.run.resets = 0;
  s.run.pointsEarned = 0;
  s.run.secondsPlayed = 5 * 3600 + 17 * 60;
  for (int i = 0; i < 2000; ++i) {
    double t = hours * 3600 * i / 2000;
    double run = std::fmod(t, hours * 3600 / resets) / (hours * 3600 / resets);
    s.history.push_back({t, money * run * run + 10, money / 1e4 * run + 0.1});
    if (i > 0 && std::fmod(t, hours * 3600 / resets) < hours * 3600 / 2000) s.resetTimes.push_back(t);
  }
  while (s.history.size() > sf::PlayStatistics::kHistoryCount) {
    std::vector<sf::PlaySample> kept;
    for (size_t i = 0; i < s.history.size(); i += 2) kept.push_back(s.history[i]);
    s.history = kept;
    s.historyStep *= 2;
  }
  for (size_t i = 0; i < sf::PlayStatistics::kRecentCount; ++i)
    s.recent.push_back({hours * 3600 - 3600 + 30.0 * double(i), money * (0.5 + 0.004 * double(i)), money / 1e4});
  auto bytes = sf::StatisticsFile::ToBytes(s);
  return std::string(bytes.begin(), bytes.end());
}

std::vector<GameScript> Runs() {
  std::vector<GameScript> runs;
  // A fresh game: the tutorial, the first choice, the first minute and every window.
  runs.push_back({"fresh", "", "",
                  {"0.3 dump tutorial-menu", "0.4 tap Tutorial/TutorialMenu/Card/Accept", "0.7 dump tutorial-0",
                   "1.8 tap 270 480", "2.1 dump tutorial-1", "3.2 tap 270 480", "3.5 dump tutorial-2", "4.6 tap 270 480",
                   "4.9 dump weapon-selection", "5.0 tap WeaponSelection/Kind0", "6.5 dump first-minute",
                   "6.6 tap SettingsButton", "6.8 dump settings", "6.9 tap Settings/Window/SettingsMenu/Main/Credits",
                   "7.1 dump credits", "7.2 key Escape", "7.5 tap PrestigeBar/PrestigeButton",
                   "7.7 dump prestige", "7.8 key Escape", "8.0 tap PrestigeBar/PointsButton", "8.2 dump prestige-upgrades",
                   "8.3 key Escape", "8.5 tap MenuButtons/WeaponButton", "8.7 dump weapon-menu-0",
                   "8.8 tap MenuButtons/LevelButton", "9.0 dump level-menu", "9.1 tap MenuButtons/LevelButton",
                   "9.3 tap StatisticsButton", "9.6 dump statistics",
                   "9.7 tap Statistics/Window/StatisticsMenu/CoursesTab", "9.9 dump statistics-courses",
                   "10.0 tap Statistics/Window/StatisticsMenu/WeaponsTab", "10.2 dump statistics-weapons"}});
  runs.push_back({"welcome-back", "", SaveJson(3, 4.2e9, 12, 2, true),
                  {"0.5 dump welcome-back", "0.6 tap OfflineWindow/Collect", "0.8 dump offline-collected"}});
  for (auto [name, levels, money, points, weapons] :
       {std::tuple{"mid", 6, 2.47e12, 1234.0, 2}, std::tuple{"late", 18, 8.13e13, 1.6875e8, 3}})
    runs.push_back({name, "", SaveJson(levels, money, points, weapons, false),
                    {"1.5 dump " + std::string(name) + "-course", "1.6 tap PrestigeBar/PrestigeButton",
                     "1.8 dump " + std::string(name) + "-prestige", "1.9 key Escape", "2.0 tap PrestigeBar/PointsButton",
                     "2.2 dump " + std::string(name) + "-prestige-upgrades", "2.3 key Escape",
                     "2.4 tap MenuButtons/WeaponButton", "2.6 dump " + std::string(name) + "-weapon-menu",
                     "2.7 tap MenuButtons/LevelButton", "2.9 dump " + std::string(name) + "-level-menu",
                     "3.0 tap MenuButtons/LevelButton", "3.2 key S", "3.5 dump " + std::string(name) + "-statistics",
                     "3.6 tap Statistics/Window/StatisticsMenu/CoursesTab",
                     "3.8 dump " + std::string(name) + "-statistics-courses",
                     "3.9 tap Statistics/Window/StatisticsMenu/WeaponsTab",
                     "4.1 dump " + std::string(name) + "-statistics-weapons"},
                    StatisticsJson(money, levels * 4)});
  // The weapon menu of every other kind, on the first course armed with it.
  for (int kind = 1; kind < 18; ++kind)
    runs.push_back({"kind" + std::to_string(kind), "--money 1e13 --arm 0:" + std::to_string(kind), "",
                    {"0.3 tap Tutorial/TutorialMenu/Card/Decline", "0.5 tap MenuButtons/WeaponButton",
                     "0.8 dump weapon-menu-" + std::to_string(kind)}});
  return runs;
}

/// The window a screen shows on top, by its name ("" for the bare course).
std::string WindowOf(const std::string& screen) {
  const std::pair<const char*, const char*> ends[] = {
      {"tutorial-menu", "Tutorial/TutorialMenu"}, {"tutorial-", "Tutorial/Overlay"},
      {"weapon-selection", "WeaponSelection"},    {"settings", "Settings/Window"},
      {"credits", "Settings/Window"},             {"prestige-upgrades", "PrestigeShop"},
      {"prestige", "PrestigeWindow"},             {"weapon-menu", "UpgradeMenus/WeaponMenu"},
      {"level-menu", "UpgradeMenus/LevelMenu"},   {"welcome-back", "OfflineWindow"},
      {"statistics", "Statistics/Window"}};
  for (auto [name, window] : ends)
    if (screen.find(name) != std::string::npos) return window;
  return "";
}

struct Screen {
  std::string name, size;
  json dump;
};

struct RunResult {
  std::string error;
  std::vector<Screen> screens;
};

RunResult Play(const GameScript& run, const Size& size, const fs::path& root) {
  RunResult result;
  fs::path dir = root / (run.name + "-" + size.name);
  fs::remove_all(dir);
  fs::create_directories(dir / "save");
  if (!run.save.empty()) {
    std::ofstream(dir / "save.json") << run.save;
    std::string pack = "'" + std::string(SHRINKFALL_BINARY) + "' save pack '" + (dir / "save.json").string() + "' '" +
                       (dir / "save/data.save").string() + "' >/dev/null 2>&1";
    if (std::system(pack.c_str()) != 0) return {"save pack failed for " + run.name, {}};
  }
  if (!run.statistics.empty()) std::ofstream(dir / "save" / sf::StatisticsFile::kFileName) << run.statistics;
  std::string script;
  std::vector<std::string> names;
  double last = 0;
  for (const std::string& step : run.steps) {
    size_t at = step.find(" dump ");
    last = std::max(last, std::stod(step));
    if (at == std::string::npos) {
      script += step + "\n";
      continue;
    }
    std::string name = step.substr(at + 6), time = step.substr(0, at);
    names.push_back(name);
    script += time + " dump " + (dir / (name + ".json")).string() + "\n";
    script += time + " screenshot " + (ShotsDir() / (name + "-" + size.name + ".png")).string() + "\n";
  }
  script += std::to_string(last + 0.2) + " quit\n";
  sf::test::GameRun game = sf::test::RunGame(script, dir, run.options + " " + size.option);
  if (game.status != 0) {
    std::ifstream errors(dir / "stderr.txt");
    return {run.name + " at " + size.name + " exited with " + std::to_string(game.status) + ": " +
            std::string((std::istreambuf_iterator<char>(errors)), {}), {}};
  }
  for (const std::string& name : names) {
    std::ifstream f(dir / (name + ".json"));
    if (!f) return {"no dump of " + name + " at " + size.name, {}};
    result.screens.push_back({name, size.name, json::parse(f)});
  }
  return result;
}

const Known* KnownRow(const Screen& s, const LayoutFault& f) {
  for (const Known& k : kKnown) {
    std::string screen = k.screen;
    bool onScreen = screen.ends_with("*") ? s.name.starts_with(screen.substr(0, screen.size() - 1)) : s.name == screen;
    if (k.rule == f.rule && onScreen && f.what.starts_with(k.what)) return &k;
  }
  return nullptr;
}

/// Every screen at both sizes, played once for the whole suite (the runs take a while).
const std::vector<Screen>& AllScreens(std::string& error) {
  static std::vector<Screen> screens;
  static std::string failed;
  static bool played = false;
  if (!played) {
    played = true;
    fs::path root = fs::temp_directory_path() / ("shrinkfall-layout-" + std::to_string(::getpid()));
    fs::create_directories(ShotsDir());
    std::vector<std::pair<const GameScript*, const Size*>> jobs;
    static const std::vector<GameScript> runs = Runs();
    for (const GameScript& r : runs)
      for (const Size& s : kSizes) jobs.push_back({&r, &s});
    // Four games at a time: the machine is shared.
    for (size_t i = 0; i < jobs.size(); i += 4) {
      std::vector<std::future<RunResult>> batch;
      for (size_t j = i; j < std::min(jobs.size(), i + 4); ++j)
        batch.push_back(std::async(std::launch::async, Play, std::cref(*jobs[j].first), std::cref(*jobs[j].second), root));
      for (auto& b : batch) {
        RunResult r = b.get();
        if (!r.error.empty() && failed.empty()) failed = r.error;
        for (Screen& s : r.screens) screens.push_back(std::move(s));
      }
    }
    fs::remove_all(root);
  }
  error = failed;
  return screens;
}

TEST(ScreenLayout, EveryScreenAtBothSizesHasOnlyTheKnownFaults) {
  if (!fs::exists(SHRINKFALL_BINARY)) GTEST_SKIP() << "no game program";
  std::string error;
  const std::vector<Screen>& screens = AllScreens(error);
  if (error.find("this build has no window") != std::string::npos) GTEST_SKIP() << "built without SDL";
  ASSERT_TRUE(error.empty()) << error;
  std::set<std::string> expected;
  for (const GameScript& r : Runs())
    for (const std::string& step : r.steps)
      if (size_t at = step.find(" dump "); at != std::string::npos)
        for (const Size& s : kSizes) expected.insert(step.substr(at + 6) + "@" + s.name);
  std::set<std::string> seen;
  std::map<const Known*, int> knownSeen;
  for (const Screen& s : screens) {
    seen.insert(s.name + "@" + s.size);
    EXPECT_EQ(sf::test::TopWindow(s.dump), WindowOf(s.name)) << s.name << " at " << s.size << " shows another window";
    double ppu = s.size == std::string("270x480") ? 0.5 : 1.0;
    for (const LayoutFault& f : sf::test::CheckLayout(s.dump, ppu)) {
      if (const Known* k = KnownRow(s, f)) {
        ++knownSeen[k];
        // SHRINKFALL_LAYOUT_VERBOSE=1 lists the known faults one by one too.
        if (std::getenv("SHRINKFALL_LAYOUT_VERBOSE"))
          std::cout << "[ known    ] " << s.name << " at " << s.size << ": " << f.rule << ": " << f.what << "\n";
        continue;
      }
      ADD_FAILURE() << s.name << " at " << s.size << ": " << f.rule << ": " << f.what;
    }
  }
  EXPECT_EQ(seen, expected);
  // The rows still earning their place, for whoever fixes the next one.
  for (const Known& k : kKnown)
    std::cout << "[ known    ] " << k.rule << ", " << k.what << ": " << knownSeen[&k] << " times (" << k.reason << ")\n";
}

/// A clean screen of our own, with one planted fault at a time.
json Planted() {
  return json::array({
      {{"path", "PrestigeWindow"}, {"active", true}, {"components", {"UiRect", "Panel"}}, {"rect", {18, 112, 504, 624}}},
      {{"path", "PrestigeWindow/Backdrop"}, {"active", true}, {"components", {"UiRect", "Panel"}}, {"rect", {0, 0, 540, 960}}},
      {{"path", "PrestigeWindow/Title"}, {"active", true}, {"components", {"UiRect", "TextLabel"}}, {"text", "Prestige"},
       {"rect", {40, 130, 460, 40}}, {"textRect", {200, 136, 140, 28}}, {"fontSize", 30}},
      {{"path", "PrestigeWindow/Get"}, {"active", true}, {"components", {"UiRect", "Button"}}, {"text", "$5"},
       {"actions", json::array()}, {"rect", {60, 400, 420, 80}}, {"textRect", {250, 428, 40, 22}}, {"fontSize", 24}},
  });
}

TEST(ScreenLayout, TheCheckPassesACleanScreenAndFindsPlantedFaults) {
  EXPECT_TRUE(sf::test::CheckLayout(Planted(), 1).empty());

  json overlap = Planted();  // a line run into the title
  overlap.push_back({{"path", "PrestigeWindow/Hint"}, {"active", true}, {"components", {"UiRect", "TextLabel"}},
                     {"text", "End this run"}, {"rect", {40, 130, 460, 40}}, {"textRect", {300, 140, 120, 20}},
                     {"fontSize", 18}});
  auto faults = sf::test::CheckLayout(overlap, 1);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].rule, rule::kOverlap);

  json clipped = Planted();
  clipped[3]["rect"] = {60, 400, 60, 80};  // a narrow button
  clipped[3]["textRect"] = {80, 428, 20, 22};
  faults = sf::test::CheckLayout(clipped, 1);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].rule, rule::kGrowth) << faults[0].what;  // "$999.99T" leaves it

  json tiny = Planted();
  tiny[2]["fontSize"] = 14;
  faults = sf::test::CheckLayout(tiny, 1);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].rule, rule::kTooSmall);

  json open = Planted();
  open.erase(1);  // no guard: the screen around the window answers taps
  open.push_back({{"path", "SettingsButton"}, {"active", true}, {"components", {"UiRect", "Button"}},
                  {"picture", json::array()}, {"rect", {10, 104, 52, 52}}});
  std::set<std::string> rules;
  for (const LayoutFault& f : sf::test::CheckLayout(open, 1)) rules.insert(f.rule);
  EXPECT_EQ(rules, (std::set<std::string>{rule::kDrawnOver, rule::kTapUnder}));
}

/// A course with no window open: a spot with its price in its ring, and two balls.
json PlantedCourse() {
  auto world = [](const char* path, const char* layer) {
    return json{{"path", path}, {"active", true}, {"layer", layer}, {"components", {"SpriteRenderer"}}};
  };
  auto label = [](const char* path, const char* text, json box) {
    return json{{"path", path}, {"active", true}, {"layer", "Default"}, {"components", {"TextLabel"}}, {"text", text},
                {"textRect", box}, {"fontSize", 16.3}};
  };
  json spot = world("Levels/L/Spots/S1/WeaponUnused", "WeaponSpot");
  spot["spriteRect"] = {200, 300, 60, 26};
  json a = world("Levels/L/Ball", "Ball"), b = world("Levels/L/Ball2", "Ball");
  a["spriteRect"] = {100, 500, 20, 20};
  b["spriteRect"] = {300, 500, 20, 20};
  return json::array({spot, label("Levels/L/Spots/S1/WeaponUnused/Canvas/Cost", "$648", {208, 306, 44, 15}), a,
                      label("Levels/L/Ball/Canvas/HP", "100", {102, 504, 16, 9}), b,
                      label("Levels/L/Ball2/Canvas/HP", "98.0", {302, 504, 16, 9})});
}

TEST(ScreenLayout, TheCourseCheckFindsAPriceOutOfItsRingTwoLabelsInOneAndABallTooSmall) {
  EXPECT_TRUE(sf::test::CheckLayout(PlantedCourse(), 1).empty());
  struct Case {
    const char* what;
    size_t entry;
    const char* field;
    json value;
    const std::string& rule;
  } cases[] = {
      {"a price wider than its ring", 1, "textRect", {196, 306, 68, 15}, rule::kOutOfRing},
      {"a second ball under the first one's label", 5, "textRect", {106, 505, 16, 9}, rule::kCourseOverlap},
      {"a ball shrunk to a speck", 4, "spriteRect", {300, 500, 4, 4}, rule::kBallUnseen},
  };
  for (const Case& c : cases) {
    json course = PlantedCourse();
    course[c.entry][c.field] = c.value;
    auto faults = sf::test::CheckLayout(course, 1);
    ASSERT_EQ(faults.size(), 1u) << c.what;
    EXPECT_EQ(faults[0].rule, c.rule) << c.what << ": " << faults[0].what;
  }
  // At half the design size a ball drawn 8 design units across is 4 window pixels.
  json half = PlantedCourse();
  half[4]["spriteRect"] = {300, 500, 8, 8};
  EXPECT_TRUE(sf::test::CheckLayout(half, 1).empty());
  EXPECT_EQ(sf::test::CheckLayout(half, 0.5).size(), 1u);
}

}  // namespace
