// The courses keep their balls moving and sort them by size: full-size balls dropped on a
// course reach a finish within their lifetime instead of sitting on a grate until they
// time out, and half-size balls pay clearly more than full-size ones. Each case drops
// balls of both sizes on one course, alone, at the game's own pace.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/CourseReport.h"
#include "core/Catalogue.h"

namespace sf {
namespace {

constexpr int kBalls = 40;
/// Full-size balls that may run out of time: 4 of 40 (the flowing courses lose 0 to 3
/// over a run of seeds). A course where full-size balls come to rest on a gap loses far
/// more: a jammed grate held a quarter to a half of them.
constexpr double kMostTimeouts = 0.1;
/// Half-size balls pay at least this many times what full-size ones do. The course
/// report's 200 balls hold 1.3 on the flowing courses; 40 balls swing by about 0.05 from
/// seed to seed, so the test holds a little less.
constexpr double kLeastPayRatio = 1.25;

// Courses known to fall short of a goal, left to further work on their layouts. A listed
// course is still measured and its figures recorded, and it must not get worse than
// what it stands at today.
struct Shortfall {
  double timeouts;  ///< the most full-size timeouts it may have
  double ratio;     ///< the least pay ratio it must keep
};
const std::map<int, Shortfall> kKnownShort = {
};

class CourseFlow : public ::testing::TestWithParam<int> {};

TEST_P(CourseFlow, FullSizeBallsFinishAndSmallerOnesPayMore) {
  if (!std::filesystem::exists(std::filesystem::path(SHRINKFALL_DATA_DIR) / "scene.json"))
    GTEST_SKIP() << "no shipped scene yet";
  int level = GetParam();
  CourseReport::Options o;
  o.dataDir = SHRINKFALL_DATA_DIR;
  o.levels = {level};
  o.scales = {1.0f, 0.5f};
  o.balls = kBalls;
  o.seed = 7;
  std::vector<CourseReport::Row> rows = CourseReport(o).Run();
  ASSERT_EQ(rows.size(), 2u);
  const CourseReport::Row& full = rows[0];
  const CourseReport::Row& half = rows[1];
  double timeouts = double(full.timeout) / full.balls;
  double ratio = half.MeanPayout() / full.MeanPayout();
  RecordProperty("full_timeouts", std::to_string(timeouts));
  RecordProperty("pay_ratio", std::to_string(ratio));

  Shortfall bound{kMostTimeouts, kLeastPayRatio};
  if (auto it = kKnownShort.find(level); it != kKnownShort.end()) bound = it->second;
  std::string name(kLevelNames[size_t(level)]);
  EXPECT_LE(timeouts, bound.timeouts) << name << ": full-size balls that ran out of time";
  EXPECT_GE(ratio, bound.ratio) << name << ": half-size pay " << half.MeanPayout() << ", full-size "
                                << full.MeanPayout();
  EXPECT_EQ(full.fail + half.fail, 0) << name << ": balls left the course";
}

INSTANTIATE_TEST_SUITE_P(EveryCourse, CourseFlow, ::testing::Range(0, kLevelCount));

}  // namespace
}  // namespace sf
