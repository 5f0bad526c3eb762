// Three hours of the greedy player on the shipped data, through the program itself:
// the pacing the tuning is held to, and the CSV and chart the run leaves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/render/PixelImage.h"

namespace sf {
namespace {

namespace fs = std::filesystem;

/// The line of the goals table that names `goal`, or "".
std::string GoalLine(const std::string& output, const std::string& goal) {
  size_t table = output.find("\npacing goals:\n");
  if (table == std::string::npos) return "";
  std::istringstream lines(output.substr(table));
  for (std::string line; std::getline(lines, line);)
    if (line.find(goal) != std::string::npos) return line;
  return "";
}

/// The seconds in "... 25 s (from 0:03:10)".
double Seconds(const std::string& line) {
  size_t end = line.rfind(" s (from");
  size_t start = line.rfind(' ', end - 1);
  return end == std::string::npos || start == std::string::npos ? -1 : std::atof(line.substr(start + 1).c_str());
}

/// The seconds in a clock text "H:MM:SS" at the line's end.
double ClockSeconds(const std::string& line) {
  size_t at = line.rfind(' ');
  int h = 0, m = 0, s = 0;
  if (at == std::string::npos || std::sscanf(line.c_str() + at + 1, "%d:%d:%d", &h, &m, &s) != 3) return -1;
  return h * 3600 + m * 60 + s;
}

TEST(SimulatePacing, ThreeGreedyHoursKeepThePaceAndLeaveTheirCsvAndChart) {
  if (!fs::exists(SHRINKFALL_BINARY)) GTEST_SKIP() << "no game program";
  // A folder of this process's own: two test runs at once must not share the files.
  fs::path dir = fs::temp_directory_path() / ("sf-simulate-pacing-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path csv = dir / "run.csv", chart = dir / "run.png", out = dir / "out.txt";
  std::string command = std::string("\"") + SHRINKFALL_BINARY + "\" simulate --policy greedy --hours 3 --seed 1 --csv \"" +
                        csv.string() + "\" --chart \"" + chart.string() + "\" > \"" + out.string() + "\" 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(out);
  std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  // Never ten minutes without a purchase in the first three hours.
  std::string stretch = GoalLine(output, "first 3 h (at most 10 min)");
  EXPECT_EQ(stretch.rfind("  met", 0), 0u) << output;
  // The opening purchases and the first reset, within what the tuning holds them to.
  double opening = Seconds(GoalLine(output, "first 10 min"));
  EXPECT_GE(opening, 0) << output;
  EXPECT_LE(opening, 150) << output;
  double firstReset = ClockSeconds(GoalLine(output, "first prestige reset"));
  EXPECT_GE(firstReset, 15 * 60) << output;
  EXPECT_LE(firstReset, 3 * 3600) << output;
  EXPECT_NE(GoalLine(output, "all 18 levels given a kind").find("open"), std::string::npos) << output;

  // One CSV row every ten game seconds, and the chart at its size.
  std::ifstream rows(csv);
  std::string header;
  ASSERT_TRUE(std::getline(rows, header));
  EXPECT_EQ(header, "time_s,money,income_per_s,points,purchases,prestiges");
  int count = 0;
  for (std::string line; std::getline(rows, line);) ++count;
  EXPECT_NEAR(count, 3 * 360, 2);
  std::ifstream png(chart, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
  PixelImage image;
  ASSERT_TRUE(PixelImage::DecodeStoredPng(bytes, image));
  EXPECT_EQ(image.width, 960);
  EXPECT_EQ(image.height, 540);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace sf
