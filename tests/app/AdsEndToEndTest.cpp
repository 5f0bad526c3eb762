// Rewarded videos in the real window build, under SDL's offscreen driver with a one-second
// local video: the boost button shows the video, which ends on its own and starts the
// boost; a video closed early grants nothing; without a connection the button asks and
// nothing happens but a log line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "persistence/SaveFile.h"
#include "platform/base/Storage.h"

namespace {

namespace fs = std::filesystem;

fs::path ShotDir(const std::string& name) {
  return fs::path(SHRINKFALL_BINARY).parent_path().parent_path().parent_path() / "ads-shots" / name;
}

struct AdsRun {
  int status = -1;
  sf::test::Printed printed;
  std::string errors;
};

/// Plays `script` (where "@DIR" names the run's folder) in a fresh save folder.
AdsRun Play(const std::string& script, const std::string& options, const std::string& name) {
  fs::path dir = ShotDir(name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string text = script;
  for (size_t at; (at = text.find("@DIR")) != std::string::npos;) text.replace(at, 4, dir.string());
  sf::test::GameRun game = sf::test::RunGame(text, dir, options);
  AdsRun run{game.status, game.printed, {}};
  std::stringstream errors;
  errors << std::ifstream(dir / "stderr.txt").rdbuf();
  run.errors = errors.str();
  return run;
}

const char* kTime = "BoostBar/BoostCounter/Time";

}  // namespace

TEST(AdsEndToEnd, TheBoostVideoPlaysToItsEndAndTheBoostRuns) {
  AdsRun r = Play(
      "0.3 tap Tutorial/TutorialMenu/Card/Decline\n"
      "0.4 tap WeaponSelection/Kind0\n"
      "0.6 tap BoostBar/BoostButton\n"
      "1.0 screenshot @DIR/1-video.png\n"
      "3.5 screenshot @DIR/2-boost-running.png\n"
      "3.5 print " + std::string(kTime) + "\n"
      "3.6 quit\n",
      "--ad-seconds 1", "watched");
  ASSERT_EQ(r.status, 0) << r.errors;
  ASSERT_EQ(r.printed[kTime].size(), 1u);
  // Two hours from the end of the video, less the game time since.
  EXPECT_EQ(r.printed[kTime][0].substr(0, 6), "1:59:5");
  // The save written at the quit holds the boost: a little under two hours.
  sf::Storage storage(ShotDir("watched") / "save");
  sf::SaveFile::LoadResult saved = sf::SaveFile(storage).Load();
  ASSERT_TRUE(saved.data);
  EXPECT_LT(saved.data->adTime, 7200);
  EXPECT_GT(saved.data->adTime, 7190);
}

TEST(AdsEndToEnd, AVideoClosedEarlyGrantsNothing) {
  AdsRun r = Play(
      "0.3 tap Tutorial/TutorialMenu/Card/Decline\n"
      "0.4 tap WeaponSelection/Kind0\n"
      "0.6 tap BoostBar/BoostButton\n"
      "1.0 tap 490 70\n"
      "1.5 screenshot @DIR/after-close.png\n"
      "1.6 print " + std::string(kTime) + "\n"
      "1.7 quit\n",
      "--ad-seconds 5", "closed");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.errors.find("Skipped"), std::string::npos) << r.errors;
  // The indicator's label was never written: no boost started.
  EXPECT_EQ(r.printed[kTime], std::vector<std::string>{"2:00:00"});
}

TEST(AdsEndToEnd, WithoutAConnectionTheButtonAsksAndANoteSaysNoVideoCame) {
  AdsRun r = Play(
      "0.3 tap Tutorial/TutorialMenu/Card/Decline\n"
      "0.4 tap WeaponSelection/Kind0\n"
      "0.6 tap BoostBar/BoostButton\n"
      "1.0 print " + std::string(kTime) + "\n"
      "1.0 print LockNote/Card/Text\n"
      "1.1 quit\n",
      "--no-ads", "offline");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.errors.find("Failed"), std::string::npos) << r.errors;
  EXPECT_EQ(r.printed[kTime], std::vector<std::string>{"2:00:00"});
  EXPECT_EQ(r.printed["LockNote/Card/Text"], std::vector<std::string>{"No video right now"});
}
