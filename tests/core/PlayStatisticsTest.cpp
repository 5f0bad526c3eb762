/*
 * Checks how play events are tallied side by side for the current run and for all time, and how
 * play time becomes a limited set of samples. Each test feeds its own PlayStatistics by direct
 * calls, with no engine or real clock: time passes only through the seconds given to Played.
 * Samples and reset marks are stamped with the seconds played so far.
 */
#include "core/PlayStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sf {
namespace {

TEST(PlayStatistics, CountsIntoTheRunAndAllTimeAndAResetStartsOnlyTheRunOver) {
  PlayStatistics s;
  s.BallDropped(0);
  s.BallDropped(0);
  s.BallDropped(3);
  s.BallScored(0, 10);
  s.BallScored(3, 2.5);
  s.OfflinePaid(40);
  s.Refunded(7);
  s.DamageDealt(5, 12);
  s.Played(1, 100, 3);
  EXPECT_EQ(s.run.Dropped(), 3);
  EXPECT_EQ(s.run.dropped[0], 2);
  EXPECT_EQ(s.run.Scored(), 2);
  EXPECT_DOUBLE_EQ(s.run.BallMoney(), 12.5);
  EXPECT_DOUBLE_EQ(s.run.Earned(), 12.5 + 40 + 7);
  // Until the first reset both tallies have seen the same events, so they must be equal in full.
  EXPECT_EQ(s.run, s.allTime);

  s.PrestigeReset(4);
  EXPECT_EQ(s.run, PlayTally{});
  EXPECT_EQ(s.allTime.resets, 1);
  EXPECT_DOUBLE_EQ(s.allTime.pointsEarned, 4);
  EXPECT_DOUBLE_EQ(s.allTime.Earned(), 59.5);
  EXPECT_DOUBLE_EQ(s.allTime.damage[5], 12);
  // The mark is the time played at the reset: the single Played call above gave 1 second.
  EXPECT_EQ(s.resetTimes, std::vector<double>{1});

  s.BallScored(1, 5);
  EXPECT_DOUBLE_EQ(s.run.Earned(), 5);
  EXPECT_DOUBLE_EQ(s.allTime.Earned(), 64.5);
}

TEST(PlayStatistics, KeepsTheBestIncomeAndTheLargestOfflinePayment) {
  PlayStatistics s;
  for (double income : {2.0, 9.0, 4.0}) s.Played(1, 0, income);
  s.OfflinePaid(30);
  s.OfflinePaid(80);
  s.OfflinePaid(50);
  EXPECT_DOUBLE_EQ(s.run.bestIncome, 9);
  EXPECT_DOUBLE_EQ(s.allTime.largestOffline, 80);
  EXPECT_DOUBLE_EQ(s.allTime.offlineMoney, 160);
  EXPECT_DOUBLE_EQ(s.allTime.secondsPlayed, 3);
}

TEST(PlayStatistics, IgnoresAmountsThatAreNoneAndIdsOutOfRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  PlayStatistics s;
  for (double bad : {nan, inf, -5.0}) {
    s.OfflinePaid(bad);
    s.Refunded(bad);
    s.DamageDealt(0, bad);
    s.Played(bad, bad, bad);
  }
  s.BallDropped(-1);
  // The counts themselves are the first ids past the end, so an off-by-one in the range check
  // shows here.
  s.BallDropped(kLevelCount);
  s.BallScored(kLevelCount, 10);
  s.DamageDealt(kWeaponCount, 10);
  EXPECT_EQ(s, PlayStatistics{});
  // A ball that paid nothing (a NaN value) still counts as scored, adding no money.
  s.BallScored(2, nan);
  EXPECT_EQ(s.allTime.scored[2], 1);
  EXPECT_EQ(s.allTime.BallMoney(), 0);
}

TEST(PlayStatistics, TheLastHourKeepsASampleEveryHalfMinute) {
  PlayStatistics s;
  for (int second = 1; second <= 2 * 3600; ++second) s.Played(1, second, 1);
  ASSERT_EQ(s.recent.size(), PlayStatistics::kRecentCount);
  // Samples fall on seconds 1, 31, 61 and so on. The last within 7200 is 1 + 239 * 30 = 7171,
  // which is 7200 - 29.
  EXPECT_DOUBLE_EQ(s.recent.back().time, 2 * 3600 - 29);
  // The kept samples span one step less than the hour, as n samples have n - 1 gaps between them.
  EXPECT_NEAR(s.recent.back().time - s.recent.front().time, 3600 - PlayStatistics::kRecentStep, 1e-9);
  EXPECT_DOUBLE_EQ(s.recent.back().money, s.recent.back().time);
}

TEST(PlayStatistics, TheHistoryHalvesItsDetailWhenFullAndKeepsItsStart) {
  PlayStatistics s;
  const int hours = 40;
  for (int second = 1; second <= hours * 3600; ++second) s.Played(1, 1, 1);
  EXPECT_LE(s.history.size(), PlayStatistics::kHistoryCount);
  // Thinning drops about half of the samples, so a history that has been full stays more than half
  // full.
  EXPECT_GT(s.history.size(), PlayStatistics::kHistoryCount / 2);
  EXPECT_DOUBLE_EQ(s.history.front().time, 1);
  EXPECT_GT(s.historyStep, PlayStatistics::kHistoryFirstStep);
  // Gaps may be uneven, by half a step and a second: with a step of 60, gaps from 29 to 91 pass.
  for (size_t i = 1; i < s.history.size(); ++i)
    EXPECT_NEAR(s.history[i].time - s.history[i - 1].time, s.historyStep, s.historyStep / 2 + 1) << i;
  EXPECT_GT(s.history.back().time, hours * 3600 - 2 * s.historyStep);
}

TEST(PlayStatistics, KeepsOnlyTheNewestResetMarks) {
  PlayStatistics s;
  for (size_t i = 0; i < PlayStatistics::kResetMarks + 10; ++i) {
    s.Played(1, 0, 0);
    s.PrestigeReset(1);
  }
  EXPECT_EQ(s.resetTimes.size(), PlayStatistics::kResetMarks);
  // One second passes before each reset, so the newest mark equals the number of resets, while the
  // count of resets goes on past the marks kept.
  EXPECT_DOUBLE_EQ(s.resetTimes.back(), double(PlayStatistics::kResetMarks + 10));
  EXPECT_EQ(s.allTime.resets, int64_t(PlayStatistics::kResetMarks + 10));
}

}  // namespace
}  // namespace sf
