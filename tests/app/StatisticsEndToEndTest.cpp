// The statistics after an hour of play, an hour away and a reset, in the shipped
// program: 55 minutes of a course full of lasers played headless, the save stamped an
// hour back, then the window game under SDL's offscreen driver driven by taps: the
// welcome-back payment (stamped an income of 10 a second) collected, four more minutes of play, a prestige reset through
// its window, and the statistics opened with S. What the statistics file and window
// hold must match what the save and the game's own labels showed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <regex>
#include <string>

#include "app/GameRun.h"
#include "persistence/SaveFile.h"
#include "persistence/StatisticsFile.h"
#include "platform/base/DateTime.h"
#include "platform/base/DateTimeFormat.h"
#include "services/Texts.h"

namespace sf {
namespace {

namespace fs = std::filesystem;

SaveData ReadSave(const fs::path& file) {
  auto r = SaveFile::ReadFile(file.string());
  EXPECT_TRUE(r) << file << ": " << r.error.Message();
  return r ? r.value->data : SaveData{};
}

PlayStatistics ReadStatistics(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  std::string error;
  auto s = StatisticsFile::FromBytes(bytes, &error);
  EXPECT_TRUE(s) << file << ": " << error;
  return s ? *s : PlayStatistics{};
}

/// The amount of the last "$12.34K" in a text, and half its last digit (what rounding
/// may have hidden).
std::pair<double, double> Amount(const std::string& text) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(R"(\$(\d+(?:\.(\d+))?)([KMBT]?)[^$]*$)"))) return {-1, 0};
  double unit = m[3] == "K" ? 1e3 : m[3] == "M" ? 1e6 : m[3] == "B" ? 1e9 : m[3] == "T" ? 1e12 : 1;
  return {std::stod(m[1]) * unit, 0.5 * unit * std::pow(10.0, -double(m[2].length()))};
}

double Sum(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

constexpr const char* kOverview = "Statistics/Window/StatisticsMenu/Overview/";

TEST(StatisticsEndToEnd, AfterAnHourAndAResetTheStatisticsAddUpToWhatTheGameShowed) {
  if (!fs::exists(SHRINKFALL_BINARY)) GTEST_SKIP() << "no window build";
  fs::path dir = fs::temp_directory_path() / ("shrinkfall-statistics-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "save");
  const std::string bin = std::string("'") + SHRINKFALL_BINARY + "'";
  const std::string common = " --data '" + std::string(SHRINKFALL_DATA_DIR) + "' --save-dir '" + (dir / "save").string() + "'";

  // 55 minutes of the first course with all ten spots filled.
  ASSERT_EQ(std::system((bin + common + " --headless --seconds 3300 --seed 11 --arm 0:0 --place 0:0 >/dev/null 2>'" +
                         (dir / "headless.txt").string() + "'").c_str()),
            0);
  SaveData first = ReadSave(dir / "save" / "data.save");
  PlayStatistics afterFirst = ReadStatistics(dir / "save" / "statistics.json");
  // What the save keeps of the run is what the statistics counted, to the bit: the same
  // payments added in the same order.
  EXPECT_EQ(afterFirst.run.ballMoney[0], first.levelIncomeCounts[0]);
  EXPECT_EQ(afterFirst.run.dropped[0], first.levelDroppedCounts[0]);
  EXPECT_EQ(afterFirst.allTime.BallMoney(), first.totalEarnings) << "a fresh game's earnings are its balls' pay";
  EXPECT_NEAR(afterFirst.allTime.secondsPlayed, 3300, 2);

  // An hour away, after an income of 10 a second: the welcome-back payment (a fifth of
  // it for the hour) brings the run its first prestige points.
  first.curIncome = 10;
  first.curDateTime = DateTimeFormat::Invariant().Format(LocalClock().Now() + TimeSpan::FromSeconds(-3600));
  ASSERT_TRUE(SaveFile::WriteFile((dir / "save" / "data.save").string(), first));

  const std::string script =
      "0.3 print OfflineWindow/Message\n"
      "0.5 tap OfflineWindow/Collect\n"
      "240 print Levels/LevelPochinko/Labels/Income\n"
      "240 print PrestigeBar/PrestigeButton/Gain\n"
      "240.1 tap PrestigeBar/PrestigeButton\n"
      "240.4 tap PrestigeWindow/Normal\n"
      "242 key S\n"
      "242.3 print " + std::string(kOverview) + "Row1/All\n"
      "242.3 print " + std::string(kOverview) + "Row2/All\n"
      "242.3 print " + std::string(kOverview) + "Row8/All\n"
      "242.3 print " + std::string(kOverview) + "Row1/Run\n"
      "242.3 print " + std::string(kOverview) + "Row0/All\n"
      "242.4 quit\n";
  test::GameRun run = test::RunGame(script, dir);
  std::ifstream errors(dir / "stderr.txt");
  std::string stderrText((std::istreambuf_iterator<char>(errors)), {});
  if (stderrText.find("this build has no window") != std::string::npos) GTEST_SKIP() << "built without SDL";
  ASSERT_EQ(run.status, 0) << stderrText;
  auto at = [&](const std::string& path) {
    auto it = run.printed.find(path);
    return it != run.printed.end() && !it->second.empty() ? it->second[0] : std::string("(not printed)");
  };

  SaveData second = ReadSave(dir / "save" / "data.save");
  PlayStatistics s = ReadStatistics(dir / "save" / "statistics.json");
  auto [offline, offlineRounding] = Amount(at("OfflineWindow/Message"));
  auto [runBalls, runRounding] = Amount(at("Levels/LevelPochinko/Labels/Income"));
  ASSERT_GT(offline, 0) << at("OfflineWindow/Message");
  ASSERT_GT(runBalls, 0) << at("Levels/LevelPochinko/Labels/Income");

  // Offline: the one payment the window offered, collected.
  EXPECT_NEAR(s.allTime.offlineMoney, offline, offlineRounding + 0.01);
  EXPECT_EQ(s.allTime.largestOffline, s.allTime.offlineMoney);
  // Balls: the run's course income the game showed before the reset, and what the new
  // run (in the save) scored after it.
  double balls = runBalls + Sum(second.levelIncomeCounts);
  EXPECT_NEAR(s.allTime.BallMoney(), balls, runRounding + 0.01);
  // Money earned is the balls' pay and the offline payment; nothing was sold.
  EXPECT_EQ(s.allTime.refundMoney, 0);
  EXPECT_NEAR(s.allTime.Earned(), balls + offline, runRounding + offlineRounding + 0.02);
  // The reset: counted once with the points the save credited; the run starts over.
  EXPECT_EQ(s.allTime.resets, 1);
  EXPECT_EQ(s.resetTimes.size(), 1u);
  EXPECT_GT(second.prestigePointsTotal, 0);
  EXPECT_EQ(s.allTime.pointsEarned, second.prestigePointsTotal);
  EXPECT_EQ(s.run.BallMoney(), Sum(second.levelIncomeCounts));
  EXPECT_EQ(s.run.offlineMoney, 0);
  EXPECT_NEAR(s.allTime.secondsPlayed, 3300 + 242, 3);
  // The window shows the file's figures.
  EXPECT_EQ(at(std::string(kOverview) + "Row1/All"), "$" + MoneyText(s.allTime.BallMoney()));
  EXPECT_EQ(at(std::string(kOverview) + "Row2/All"), "$" + MoneyText(s.allTime.offlineMoney));
  EXPECT_EQ(at(std::string(kOverview) + "Row8/All"), "1");
  EXPECT_EQ(at(std::string(kOverview) + "Row1/Run"), "$" + MoneyText(s.run.BallMoney()));
  EXPECT_EQ(at(std::string(kOverview) + "Row0/All"), "$" + MoneyText(s.allTime.Earned()));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace sf
