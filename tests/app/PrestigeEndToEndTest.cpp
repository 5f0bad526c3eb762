// A first prestige in the real window build, under SDL's offscreen video driver and
// dummy audio, started with --debug-tools: thirty trillion from the debug panel, the
// prestige window, a plain reset, prestige upgrade 1 bought in the upgrade window, then
// the second level opened and given the Gas. The script prints the labels the player
// reads; each step leaves a screenshot in prestige-shots/ of the build folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Printed = std::map<std::string, std::vector<std::string>>;

struct GameRun {
  int status = -1;
  Printed printed;
  std::string errors;
};

GameRun RunGame(const std::string& script, const fs::path& dir) {
  fs::path scriptFile = dir / "script.txt";
  std::ofstream(scriptFile) << script;
  std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(SHRINKFALL_BINARY) + "' --data '" +
                    std::string(SHRINKFALL_DATA_DIR) + "' --save-dir '" + (dir / "save").string() +
                    "' --seed 5 --debug-tools --script '" + scriptFile.string() + "' 2>'" +
                    (dir / "stderr.txt").string() + "'";
  GameRun run;
  std::unique_ptr<FILE, int (*)(FILE*)> out(popen(cmd.c_str(), "r"), pclose);
  if (!out) return run;
  char line[512];
  while (std::fgets(line, sizeof line, out.get())) {
    std::string l(line);
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    size_t colon = l.find(": ");
    if (colon != std::string::npos) run.printed[l.substr(0, colon)].push_back(l.substr(colon + 2));
  }
  run.status = pclose(out.release());
  std::ifstream errors(dir / "stderr.txt");
  run.errors.assign(std::istreambuf_iterator<char>(errors), {});
  return run;
}

const char* kShots[] = {"1-prestige-window.png", "2-after-reset.png", "3-upgrade-window.png",
                        "4-upgrade-one-bought.png", "5-second-level-selection.png", "6-second-level-gas.png"};

std::string Script(const fs::path& shots) {
  auto shot = [&](int i) { return "screenshot " + (shots / kShots[i]).string() + "\n"; };
  auto print = [](const char* t, const char* path) { return std::string(t) + " print " + path + "\n"; };
  // A fresh game asks about the tutorial first.
  std::string s = "0.2 tap Tutorial/TutorialMenu/Card/Decline\n0.3 tap DebugTools/DoubleMoney\n";
  s += print("0.4", "HUD/Money") + print("0.4", "PrestigeBar/PrestigeButton/Gain");
  s += "0.5 tap PrestigeBar/PrestigeButton\n";
  for (const char* p : {"PrestigeWindow/Normal/Gain", "PrestigeWindow/Double/Gain", "PrestigeWindow/MoneyLeft",
                        "PrestigeWindow/Boost"})
    s += print("0.7", p);
  s += "0.7 " + shot(0) + "0.8 tap PrestigeWindow/Normal\n";
  for (const char* p : {"HUD/Money", "PrestigeBar/PrestigeButton/Gain", "PrestigeBar/PointsButton/Points",
                        "PrestigeWindow/MoneyLeft", "PrestigeWindow/Boost", "Levels/LevelPochinko/Labels/Dropped"})
    s += print("1.0", p);
  s += "1.0 " + shot(1) + "1.1 tap PrestigeBar/PointsButton\n1.3 " + shot(2);
  s += "1.4 tap PrestigeShop/Upgrade1/Buy\n";
  s += print("1.6", "PrestigeShop/Upgrade1/Buy/BuyButtonText") + print("1.6", "PrestigeShop/Points/Value");
  s += "1.6 " + shot(3) + "1.7 tap PrestigeShop/Close\n1.9 tap LevelRow/Content/Level1\n";
  s += print("2.1", "WeaponSelection/Kind1/WeaponText") + print("2.1", "WeaponSelection/Kind2/WeaponText");
  s += "2.1 " + shot(4) + "2.2 tap WeaponSelection/Kind1\n";
  s += print("2.4", "Levels/LevelFunnel/Labels/Dropped") + print("2.4", "MenuButtons/WeaponButton/Label");
  s += "3.5 " + shot(5) + "3.6 quit\n";
  return s;
}

TEST(PrestigeEndToEnd, ThirtyTrillionBuysAPrestigeThatOpensTheSecondLevelForTheGas) {
  if (!fs::exists(SHRINKFALL_BINARY)) GTEST_SKIP() << "no window build";
  fs::path dir = fs::temp_directory_path() / ("shrinkfall-prestige-play-" + std::to_string(::getpid()));
  fs::path shots = fs::path(SHRINKFALL_BINARY).parent_path().parent_path().parent_path() / "prestige-shots";
  fs::create_directories(dir);
  fs::create_directories(shots);
  GameRun run = RunGame(Script(shots), dir);
  if (run.errors.find("this build has no window") != std::string::npos) GTEST_SKIP() << "built without SDL";
  ASSERT_EQ(run.status, 0) << run.errors;

  auto at = [&](const std::string& path, size_t i) {
    auto it = run.printed.find(path);
    return it != run.printed.end() && i < it->second.size() ? it->second[i] : std::string("(not printed)");
  };
  // Before the reset: 10 + 3 × 10^13 of money, all of it earned in the run.
  EXPECT_EQ(at("HUD/Money", 0), "$30.00T");
  EXPECT_EQ(at("PrestigeBar/PrestigeButton/Gain", 0), "+30.00B");
  EXPECT_EQ(at("PrestigeWindow/Normal/Gain", 0), "Get 30.00B");
  EXPECT_EQ(at("PrestigeWindow/Double/Gain", 0), "Get 60.00B");
  EXPECT_EQ(at("PrestigeWindow/MoneyLeft", 0), "Money until next prestige point: 1.00K");
  EXPECT_EQ(at("PrestigeWindow/Boost", 0), "Prestige ball value boost: 100.0%");
  // After it: the start money, 3 × 10^10 points, the boost up by 0.01 % a point.
  EXPECT_EQ(at("HUD/Money", 1), "$10.00");
  EXPECT_EQ(at("PrestigeBar/PrestigeButton/Gain", 1), "+0");
  EXPECT_EQ(at("PrestigeBar/PointsButton/Points", 0), "30.00B");
  EXPECT_EQ(at("PrestigeWindow/MoneyLeft", 1), "Money until next prestige point: 30.00T");
  EXPECT_EQ(at("PrestigeWindow/Boost", 1), "Prestige ball value boost: 300.00M%");
  EXPECT_EQ(at("Levels/LevelPochinko/Labels/Dropped", 0), "Total balls dropped: 0");
  // Upgrade 1 bought for 1 point: the next costs 5; the second level offers two kinds.
  EXPECT_EQ(at("PrestigeShop/Upgrade1/Buy/BuyButtonText", 0), "5");
  EXPECT_EQ(at("PrestigeShop/Points/Value", 0), "30.00B");
  EXPECT_EQ(at("WeaponSelection/Kind1/WeaponText", 0), "Gas");
  EXPECT_EQ(at("WeaponSelection/Kind2/WeaponText", 0), "?");
  EXPECT_EQ(at("Levels/LevelFunnel/Labels/Dropped", 0), "Total balls dropped: 1") << "the Gas drops its first ball";
  for (const char* name : kShots) EXPECT_GT(fs::exists(shots / name) ? fs::file_size(shots / name) : 0, 1000u) << name;
  fs::remove_all(dir);
}

}  // namespace
