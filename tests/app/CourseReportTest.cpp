/*
 * Drops a few balls on chosen courses and checks the resulting rows: the outcomes add up, a seed
 * repeats its run, and smaller balls earn more. The CSV writer gets a hand-filled row instead of a
 * simulated one, and the command is judged by its return status. The simulated runs read the
 * shipped data folder, so reworking a course can move their figures.
 */
#include "app/CourseReport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/Commands.h"

namespace sf {
namespace {

CourseReport::Options Small(std::vector<int> levels, std::vector<float> scales, int balls = 12) {
  CourseReport::Options o;
  o.dataDir = SHRINKFALL_DATA_DIR;
  o.levels = std::move(levels);
  o.scales = std::move(scales);
  o.balls = balls;
  o.interval = 1.5f;  // many in flight, so the test stays short
  return o;
}

TEST(CourseReport, AccountsForEveryBallDropped) {
  std::vector<CourseReport::Row> rows = CourseReport(Small({0, 7, 16}, {1.0f, 0.5f})).Run();
  ASSERT_EQ(rows.size(), 6u);
  for (const CourseReport::Row& r : rows) {
    EXPECT_EQ(r.balls, 12) << r.name;
    EXPECT_EQ(r.low + r.high + r.fail + r.timeout, r.balls) << r.name;
    // A failed ball pays nothing but still counts in the divisor: 6 low, 4 high, 1 fail and 1
    // timeout give (6 + 6 + 0.2) / 12, about 1.017.
    double pay = (r.low * 1.0 + r.high * 1.5 + r.timeout * 0.2) / r.balls;
    EXPECT_DOUBLE_EQ(r.MeanPayout(), pay);
    if (r.low + r.high > 0) {
      EXPECT_GT(r.meanTime, 1.0) << "a ball needs a while to fall 15 units";
      EXPECT_LT(r.meanTime, 30.0);
    }
  }
  // Rows go through the levels within one scale before the next scale starts, so with three levels
  // rows[3] is the first level again at 0.5.
  EXPECT_EQ(rows[0].name, "LevelPochinko");
  EXPECT_EQ(rows[0].scale, 1.0f);
  EXPECT_EQ(rows[3].scale, 0.5f);
  EXPECT_EQ(rows[5].name, "LevelZigzag");
}

TEST(CourseReport, RepeatsItselfForOneSeedAndVariesWithAnother) {
  auto run = [](uint64_t seed) {
    CourseReport::Options o = Small({0}, {0.5f}, 20);
    o.seed = seed;
    CourseReport::Row r = CourseReport(o).Run()[0];
    return std::vector<double>{double(r.low), double(r.high), double(r.timeout), r.meanTime};
  };
  EXPECT_EQ(run(4), run(4));
  EXPECT_NE(run(4), run(5));
}

TEST(CourseReport, PaysMoreForSmallerBalls) {
  std::vector<CourseReport::Row> rows = CourseReport(Small({2}, {1.0f, 0.25f}, 30)).Run();
  EXPECT_GT(rows[1].MeanPayout(), rows[0].MeanPayout() * 1.3);
}

TEST(CourseReport, PrintsTheCsvColumns) {
  CourseReport::Row r;
  r.name = "LevelGaps";
  r.scale = 0.5f;
  r.balls = 4;
  r.low = 1;
  r.high = 2;
  r.timeout = 1;
  r.meanTime = 6.25;
  std::FILE* f = std::tmpfile();
  CourseReport::PrintCsv({r}, f);
  std::rewind(f);
  char buf[256] = {};
  std::string text;
  while (std::fgets(buf, sizeof buf, f)) text += buf;
  std::fclose(f);
  // Outcomes are printed as shares of the balls, 2 of 4 high being 0.5000; the payout is (1 + 2 *
  // 1.5 + 0.2) / 4 = 1.05.
  EXPECT_EQ(text,
            "level,scale,balls,low,high,fail,timeout,mean_time,mean_payout\n"
            "LevelGaps,0.50,4,0.2500,0.5000,0.0000,0.2500,6.250,1.0500\n");
}

TEST(CourseReportCommand, RefusesBadOptions) {
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"--level", "18"}, {"--level", "x"}, {"--balls", "0"}, {"--scale", "-1"}, {"--interval", "0"},
           {"--seed"}, {"--frobnicate"}}) {
    EXPECT_EQ(RunCourseReport(args), 2) << args[0];
  }
  // Status 2 means refused options; these parse, but the run fails on its data folder, which gives
  // 1.
  EXPECT_EQ(RunCourseReport({"--data", "/nonexistent", "--balls", "1"}), 1);
  EXPECT_EQ(RunCourseReport({"--help"}), 0);
}

}  // namespace
}  // namespace sf
