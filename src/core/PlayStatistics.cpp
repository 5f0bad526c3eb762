/*
 * Adds up play figures in two tallies, one for the current run and one for all time, and samples
 * money and income for the charts. Event methods drop input that is out of range, not finite or
 * not positive, then add the same amount to both tallies. Played advances the clock that stamps
 * the samples and reset marks, so those times count play seconds.
 */
#include "core/PlayStatistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sf {

namespace {

bool IsLevel(int32_t id) { return id >= 0 && id < kLevelCount; }
/// Only real, positive amounts count: a NaN would spoil every sum after it.
bool Counts(double amount) { return std::isfinite(amount) && amount > 0; }

}  // namespace

double PlayTally::BallMoney() const { return std::accumulate(ballMoney.begin(), ballMoney.end(), 0.0); }
int64_t PlayTally::Dropped() const { return std::accumulate(dropped.begin(), dropped.end(), int64_t(0)); }
int64_t PlayTally::Scored() const { return std::accumulate(scored.begin(), scored.end(), int64_t(0)); }

void PlayStatistics::BallDropped(int32_t level) {
  if (!IsLevel(level)) return;
  ++run.dropped[size_t(level)];
  ++allTime.dropped[size_t(level)];
}

void PlayStatistics::BallScored(int32_t level, double pay) {
  if (!IsLevel(level)) return;
  ++run.scored[size_t(level)];
  ++allTime.scored[size_t(level)];
  // The ball already counts as scored here; a pay of zero or NaN only leaves the money sums alone.
  if (!Counts(pay)) return;
  run.ballMoney[size_t(level)] += pay;
  allTime.ballMoney[size_t(level)] += pay;
}

void PlayStatistics::OfflinePaid(double amount) {
  if (!Counts(amount)) return;
  for (PlayTally* t : {&run, &allTime}) {
    t->offlineMoney += amount;
    t->largestOffline = std::max(t->largestOffline, amount);
  }
}

void PlayStatistics::Refunded(double amount) {
  if (!Counts(amount)) return;
  run.refundMoney += amount;
  allTime.refundMoney += amount;
}

void PlayStatistics::DamageDealt(int32_t kind, double amount) {
  if (kind < 0 || kind >= kWeaponCount || !Counts(amount)) return;
  run.damage[size_t(kind)] += amount;
  allTime.damage[size_t(kind)] += amount;
}

// Resets and points go to the all-time tally only, as the run tally is replaced by an empty one.
// The sample lists and their timers carry on across the reset.
void PlayStatistics::PrestigeReset(double points) {
  ++allTime.resets;
  if (Counts(points)) allTime.pointsEarned += points;
  run = PlayTally{};
  resetTimes.push_back(allTime.secondsPlayed);
  if (resetTimes.size() > kResetMarks) resetTimes.erase(resetTimes.begin(), resetTimes.end() - kResetMarks);
}

void PlayStatistics::Played(double seconds, double money, double income) {
  // Written as a negated comparison so that NaN is turned away together with zero and negative
  // time.
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  run.secondsPlayed += seconds;
  allTime.secondsPlayed += seconds;
  if (std::isfinite(income) && income > 0)
    for (PlayTally* t : {&run, &allTime}) t->bestIncome = std::max(t->bestIncome, income);
  sinceRecent_ += seconds;
  sinceHistory_ += seconds;
  Sample(std::isfinite(money) ? money : 0, std::isfinite(income) ? income : 0);
}

// The small tolerance lets a sum of fractional seconds that lands a hair under the step still
// count as a full step.
void PlayStatistics::Sample(double money, double income) {
  PlaySample s{allTime.secondsPlayed, money, income};
  // The first second of a game starts both lists, so a chart has a line from the start.
  if (recent.empty() || sinceRecent_ + 1e-9 >= kRecentStep) {
    recent.push_back(s);
    sinceRecent_ = 0;
    if (recent.size() > kRecentCount) recent.erase(recent.begin(), recent.end() - kRecentCount);
  }
  if (history.empty() || sinceHistory_ + 1e-9 >= historyStep) {
    history.push_back(s);
    sinceHistory_ = 0;
    if (history.size() > kHistoryCount) {
      // Keep the first and every other one after it: the same span at half the detail.
      std::vector<PlaySample> kept;
      // Thinning happens at 241 samples: indices 0, 2 up to 240 stay, which is 121 samples
      // including the newest, and a step of 60 seconds becomes 120.
      for (size_t i = 0; i < history.size(); i += 2) kept.push_back(history[i]);
      history = std::move(kept);
      historyStep *= 2;
    }
  }
}

}  // namespace sf
