#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Catalogue.h"

namespace sf {

/// The figures one stretch of play adds up: the run since the last prestige reset, or
/// all time.
struct PlayTally {
  /// Money scored balls paid, by LevelId.
  std::array<double, kLevelCount> ballMoney{};
  std::array<int64_t, kLevelCount> dropped{};
  std::array<int64_t, kLevelCount> scored{};
  /// Damage dealt, by WeaponId.
  std::array<double, kWeaponCount> damage{};
  double offlineMoney = 0;
  double refundMoney = 0;
  double bestIncome = 0;  ///< the highest money per second seen
  double largestOffline = 0;
  double secondsPlayed = 0;  ///< game time
  int64_t resets = 0;
  double pointsEarned = 0;

  double BallMoney() const;
  int64_t Dropped() const;
  int64_t Scored() const;
  /// Everything the stretch earned: balls, offline payments and refunds.
  double Earned() const { return BallMoney() + offlineMoney + refundMoney; }
  bool operator==(const PlayTally&) const = default;
};

/// One point of a chart: money and money per second at a moment of play.
struct PlaySample {
  double time = 0;  ///< seconds of all-time play
  double money = 0;
  double income = 0;
  bool operator==(const PlaySample&) const = default;
};

/// The player's statistics: what the run and all play so far earned, dropped, scored,
/// dealt and took, and the money and income history the statistics window charts.
///
/// The rules report to it as things happen (a ball dropped or scored, a payment, a hit,
/// a reset); the autosave reports each second of play with the money and income of
/// that moment. It holds numbers only: reading and writing its file is the save's
/// business (persistence/StatisticsFile).
///
/// Every list is bounded, so a game played for years keeps a file of the same size.
class PlayStatistics {
 public:
  /// Seconds between two samples of the last hour, and how many it keeps.
  static constexpr double kRecentStep = 30;
  static constexpr size_t kRecentCount = 120;
  /// The all-time history keeps at most this many samples: once full, every other one
  /// goes and the step between them doubles.
  static constexpr size_t kHistoryCount = 240;
  static constexpr double kHistoryFirstStep = 60;
  /// The resets kept for the charts (the newest).
  static constexpr size_t kResetMarks = 500;

  PlayTally run;
  PlayTally allTime;
  /// The last hour of play, oldest first, one sample every kRecentStep.
  std::vector<PlaySample> recent;
  /// All play, oldest first, one sample every historyStep.
  std::vector<PlaySample> history;
  double historyStep = kHistoryFirstStep;
  /// The all-time play second of each reset, oldest first.
  std::vector<double> resetTimes;

  void BallDropped(int32_t level);
  void BallScored(int32_t level, double pay);
  void OfflinePaid(double amount);
  void Refunded(double amount);
  void DamageDealt(int32_t kind, double amount);
  /// A prestige reset paid `points`: the run starts over.
  void PrestigeReset(double points);
  /// `seconds` of play went by; `money` and `income` (per second) are the figures now.
  void Played(double seconds, double money, double income);

  /// The same figures and charts (the time since the last samples, not kept in the
  /// file, does not count).
  bool operator==(const PlayStatistics& o) const {
    return run == o.run && allTime == o.allTime && recent == o.recent && history == o.history &&
           historyStep == o.historyStep && resetTimes == o.resetTimes;
  }

 private:
  void Sample(double money, double income);
  /// Play seconds since the last sample of each list.
  double sinceRecent_ = 0, sinceHistory_ = 0;
};

}  // namespace sf
