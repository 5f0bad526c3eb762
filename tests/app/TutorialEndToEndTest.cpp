// The tutorial and the settings in the real window build, under SDL's offscreen video
// driver and dummy audio, played by tap scripts: a fresh game accepts the tutorial,
// goes through its three panels and lands on level 0 with its selection screen open;
// another declines, mutes the music in the settings and quits; started again, its music
// switch is still off. Screenshots of each step go to play-shots/ of the build folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Printed = std::map<std::string, std::vector<std::string>>;

const char* kDropped = "Levels/LevelPochinko/Labels/Dropped";
const char* kMusicSwitch = "Settings/Window/SettingsMenu/Main/Music/MusicButton";

// What one run left behind. `printed` keeps the values of each path in the order the script
// printed them, so index 1 is the second print of that path. `status` stays -1 if the process
// could not be started.
struct GameRun {
  int status = -1;
  Printed printed;
  std::string errors;
};

GameRun RunGame(const std::string& script, const fs::path& dir, const fs::path& saveDir, const std::string& options = "") {
  fs::path scriptFile = dir / "script.txt", errFile = dir / "stderr.txt";
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // game starts.
  std::ofstream(scriptFile) << script;
  std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(SHRINKFALL_BINARY) + "' --data '" +
                    std::string(SHRINKFALL_DATA_DIR) + "' --save-dir '" + saveDir.string() + "' --seed 5 " + options + " --script '" +
                    scriptFile.string() + "' 2>'" + errFile.string() + "'";
  GameRun run;
  std::unique_ptr<FILE, int (*)(FILE*)> out(popen(cmd.c_str(), "r"), pclose);
  if (!out) return run;
  char line[512];
  while (std::fgets(line, sizeof line, out.get())) {
    std::string l(line);
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    // Only the first ": " separates path from value, as values may contain one too:
    // "Levels/LevelPochinko/Labels/Dropped: Total balls dropped: 0" is stored as "Total balls
    // dropped: 0".
    size_t colon = l.find(": ");
    if (colon != std::string::npos) run.printed[l.substr(0, colon)].push_back(l.substr(colon + 2));
  }
  // Releasing the pointer keeps its deleter from closing the pipe a second time. pclose also waits
  // for the game to exit, so the error file is complete when it is read below.
  run.status = pclose(out.release());
  std::ifstream err(errFile);
  run.errors.assign(std::istreambuf_iterator<char>(err), {});
  return run;
}

// Returns a placeholder for a missing print, so a failed comparison shows that the game never
// printed the label.
std::string At(const Printed& p, const std::string& path, size_t i = 0) {
  auto it = p.find(path);
  return it != p.end() && i < it->second.size() ? it->second[i] : "(not printed)";
}

// Gives each test an empty folder named after the process id, for scripts, saves and dumps, and
// removes it afterwards. The screenshots go to a separate folder that outlives the test.
struct TutorialEndToEnd : ::testing::Test {
  void SetUp() override {
    if (!fs::exists(SHRINKFALL_BINARY)) GTEST_SKIP() << "no window build";
    dir = fs::temp_directory_path() / ("shrinkfall-tutorial-play-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The first parent_path drops the file name and the next two drop folders: build/a/b/game
    // leads to build/play-shots.
    shots = fs::path(SHRINKFALL_BINARY).parent_path().parent_path().parent_path() / "play-shots";
    fs::create_directories(shots);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Shot(const char* name) { return (shots / name).string(); }
  fs::path dir, shots;
};

TEST_F(TutorialEndToEnd, AFreshGameAcceptsGoesThroughThreePanelsAndEndsOnLevelZeroWithItsSelection) {
  // The tap at 1.0 comes 0.6 s after the tutorial is accepted and must not count. The taps at 1.8,
  // 3.4 and 5.0 then each leave a panel, with at least 1.4 s of waiting before each.
  std::string script =
      "0.3 screenshot " + Shot("tutorial-1-question.png") + "\n"
      "0.4 tap Tutorial/TutorialMenu/Card/Accept\n"
      "0.8 screenshot " + Shot("tutorial-2-panel-1.png") + "\n"
      "1.0 tap 270 480                       # too early: the panel stays\n"
      "1.8 tap 270 480\n"
      "2.2 screenshot " + Shot("tutorial-3-panel-2.png") + "\n"
      "3.4 tap 270 480\n"
      "3.8 screenshot " + Shot("tutorial-4-panel-3.png") + "\n"
      "5.0 tap 270 480                       # ends the tutorial\n"
      "5.3 screenshot " + Shot("tutorial-5-level-0.png") + "\n"
      "5.4 print " + std::string(kDropped) + "\n"
      "5.5 tap WeaponSelection/Kind0         # the selection is open on level 0\n"
      "6.0 print " + std::string(kDropped) + "\n"
      "6.1 quit\n";
  GameRun run = RunGame(script, dir, dir / "save-a");
  // This comes before the status check, so a build without a window is skipped rather than
  // reported as a failed run.
  if (run.errors.find("this build has no window") != std::string::npos) GTEST_SKIP() << "built without SDL";
  ASSERT_EQ(run.status, 0) << run.errors;
  // Index 0 is the print at 5.4, before the weapon is picked; index 1 is the one at 6.0, after it.
  EXPECT_EQ(At(run.printed, kDropped, 0), "Total balls dropped: 0");
  EXPECT_EQ(At(run.printed, kDropped, 1), "Total balls dropped: 1") << "the Laser went to level 0";
  for (const char* name : {"tutorial-1-question.png", "tutorial-2-panel-1.png", "tutorial-3-panel-2.png",
                           "tutorial-4-panel-3.png", "tutorial-5-level-0.png"})
    EXPECT_GT(fs::exists(shots / name) ? fs::file_size(shots / name) : 0, 1000u) << name;
}

// The game goes on under the panels: a tap on a ball shrinks it and advances the panel
// at once, while the controls under the overlay stay out of reach.
TEST_F(TutorialEndToEnd, ATapOnABallWhileAPanelIsUpShrinksItAndAdvancesThePanel) {
  const std::string hp = "Levels/LevelPochinko/Ball/Canvas/HP";
  fs::path dump = dir / "panel-2.json", after = dir / "ended.json";
  const char* kSpot = "Levels/LevelPochinko/Spots/WeaponSpot1/WeaponUnused";
  std::string script =
      "0.2 tap Tutorial/TutorialMenu/Card/Accept\n"
      "1.5 print " + hp + "\n"
      "1.6 tap Levels/LevelPochinko/Ball       # the first ball, under panel 1\n"
      "1.8 print " + hp + "\n"
      "1.8 screenshot " + Shot("tutorial-6-ball-tapped.png") + "\n"
      "3.0 tap MenuButtons/WeaponButton        # under the overlay: advances, opens nothing\n"
      "3.2 dump " + dump.string() + "\n"
      "4.4 tap " + std::string(kSpot) + "  # ends the tutorial: buys nothing\n"
      "4.7 dump " + after.string() + "\n"
      "4.8 quit\n";
  // --arm gives level 0 its kind, so balls drop while the tutorial plays; no weapon
  // stands, so only the tap shrinks the ball.
  GameRun run = RunGame(script, dir, dir / "save-c", "--arm 0:0");
  if (run.errors.find("this build has no window") != std::string::npos) GTEST_SKIP() << "built without SDL";
  ASSERT_EQ(run.status, 0) << run.errors;
  const Printed& printed = run.printed;
  // The prints at 1.5 and 1.8 stand on either side of the tap at 1.6, which takes half a point
  // off: 100 becomes 99.5.
  EXPECT_EQ(At(printed, hp, 0), "100");
  EXPECT_EQ(At(printed, hp, 1), "99.5") << "the tap reached the ball through the panel";

  // Maps each path in a scene dump to its active flag. Looking up a path the dump lacks gives
  // false.
  auto activeIn = [](const fs::path& file) {
    std::ifstream f(file);
    std::map<std::string, bool> active;
    for (const auto& e : nlohmann::json::parse(f)) active[e["path"].get<std::string>()] = e["active"].get<bool>();
    return active;
  };
  // Taken at 3.2, after the taps at 1.6 and 3.0 have left panels 1 and 2, so the third, Part2, is
  // up.
  std::map<std::string, bool> active = activeIn(dump);
  EXPECT_FALSE(active["Tutorial/Overlay/Part0"]);
  EXPECT_FALSE(active["Tutorial/Overlay/Part1"]) << "each of the two taps advanced a panel";
  EXPECT_TRUE(active["Tutorial/Overlay/Part2"]);
  EXPECT_FALSE(active["UpgradeMenus/WeaponMenu"]) << "the menu button under the overlay was not pressed";
  std::map<std::string, bool> ended = activeIn(after);
  EXPECT_FALSE(ended["Tutorial/Overlay"]) << "the third tap ended the tutorial";
  // A spot's WeaponUnused object goes inactive once a weapon stands there, so being active means
  // nothing was bought.
  EXPECT_TRUE(ended[kSpot]) << "the tap that ended it bought no weapon on the spot under it";
}

TEST_F(TutorialEndToEnd, AnotherDeclinesMutesTheMusicAndFindsItStillMutedAfterARestart) {
  // Both runs get this folder, and it is how the switch's state reaches the second one.
  fs::path save = dir / "save-b";
  std::string first =
      "0.3 tap Tutorial/TutorialMenu/Card/Decline\n"
      "0.6 tap WeaponSelection/Kind0\n"
      "1.0 print " + std::string(kDropped) + "\n"
      "1.2 tap SettingsButton\n"
      "1.5 print " + std::string(kMusicSwitch) + "\n"
      "1.6 tap " + std::string(kMusicSwitch) + "\n"
      "1.9 print " + std::string(kMusicSwitch) + "\n"
      "2.0 screenshot " + Shot("settings-1-music-off.png") + "\n"
      "2.1 quit\n";
  GameRun a = RunGame(first, dir, save);
  if (a.errors.find("this build has no window") != std::string::npos) GTEST_SKIP() << "built without SDL";
  ASSERT_EQ(a.status, 0) << a.errors;
  EXPECT_EQ(At(a.printed, kDropped), "Total balls dropped: 1") << "declining opens the selection on level 0";
  EXPECT_EQ(At(a.printed, kMusicSwitch, 0), "On");
  EXPECT_EQ(At(a.printed, kMusicSwitch, 1), "Off");

  // The switch is printed at 0.3, before Escape opens the settings at 0.7, so its label must
  // already follow the save without the window having been opened.
  std::string again =
      "0.3 print " + std::string(kMusicSwitch) + "\n"
      "0.4 tap Tutorial/TutorialMenu/Card/Decline\n"
      "0.7 key Escape                        # opens the settings\n"
      "1.0 screenshot " + Shot("settings-2-after-restart.png") + "\n"
      "1.1 quit\n";
  // This overwrites the first run's script and error file; its results are already held in `a`.
  GameRun b = RunGame(again, dir, save);
  ASSERT_EQ(b.status, 0) << b.errors;
  EXPECT_EQ(At(b.printed, kMusicSwitch), "Off");
  EXPECT_TRUE(fs::exists(shots / "settings-2-after-restart.png"));
}

}  // namespace
