#include "app/PacingGoals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sf {

namespace {

using State = PacingGoals::State;
using Unit = PacingGoals::Unit;

// Drops the fraction of a second: 3725.9 becomes 1:02:05.
std::string Clock(double seconds) {
  char text[32];
  int s = int(seconds);
  std::snprintf(text, sizeof text, "%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
  return text;
}

/// A goal: its text, its unit, and how a value reads after `played` seconds of play.
struct Goal {
  const char* text;
  Unit unit;
  State (*judge)(double value, double played);
};

/// A longest gap over [0, stretch] at most `bound`: a gap past the bound misses at once,
/// one within it holds once the run has covered the stretch.
template <int bound, int stretch>
State GapAtMost(double value, double played) {
  if (value > bound) return State::Missed;
  return played + 1e-6 >= stretch ? State::Met : State::Open;
}

State MedianGap(double value, double played) {
  if (std::isnan(value)) return State::Open;
  if (played + 1e-6 < PacingGoals::kMedianStretch) return State::Open;
  return value <= PacingGoals::kMedianGap ? State::Met : State::Missed;
}

State IncomeGrowth(double value, double) {
  if (std::isnan(value)) return State::Open;
  return value >= PacingGoals::kIncomeGrowth ? State::Met : State::Missed;
}

State FirstReset(double value, double played) {
  if (value != PacingGoals::kNever) return value >= PacingGoals::kFirstResetFrom ? State::Met : State::Missed;
  return played >= PacingGoals::kFirstResetFrom ? State::Met : State::Open;
}

State AllLevels(double value, double played) {
  if (value != PacingGoals::kNever)
    return value >= PacingGoals::kAllLevelsFrom && value <= PacingGoals::kAllLevelsBy ? State::Met : State::Missed;
  return played >= PacingGoals::kAllLevelsBy ? State::Missed : State::Open;
}

const Goal kGoals[] = {
    {"longest wait for a purchase in the first 10 min (at most 60 s)", Unit::Seconds,
     GapAtMost<int(PacingGoals::kOpeningGap), int(GameSimulation::kOpeningStretch)>},
    {"median gap between purchases in the first 5 min (at most 20 s)", Unit::Seconds, MedianGap},
    {"income at 10 min over income at 2 min (at least 5x)", Unit::Ratio, IncomeGrowth},
    {"first prestige reset (no sooner than 15 min)", Unit::Clock, FirstReset},
    {"longest stretch without a purchase in the first 3 h (at most 10 min)", Unit::Seconds,
     GapAtMost<int(PacingGoals::kEarlyGap), int(GameSimulation::kEarlyStretch)>},
    {"all 18 levels given a kind (8 h to 30 h)", Unit::Clock, AllLevels},
};

/// The median of the spans between the purchase moments that begin within the first
/// `stretch` seconds (each to the next moment, or to the end of play); NaN without one.
double MedianGapFrom(const std::vector<double>& moments, double stretch, double played) {
  std::vector<double> gaps;
  for (size_t i = 0; i < moments.size() && moments[i] < stretch; ++i)
    gaps.push_back((i + 1 < moments.size() ? moments[i + 1] : played) - moments[i]);
  return gaps.empty() ? std::nan("") : PacingGoals::Median(gaps);
}

/// The income per second the series shows at `t`; NaN when the run ended before it.
double IncomeAt(const std::vector<GameSimulation::Sample>& series, double t) {
  for (const auto& s : series)
    if (s.time + 1e-6 >= t) return s.incomePerSecond;
  return std::nan("");
}

}  // namespace

double PacingGoals::Median(std::vector<double> values) {
  if (values.empty()) return std::nan("");
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  if (n % 2) return values[n / 2];
  double a = values[n / 2 - 1], b = values[n / 2];
  return a == b ? a : (a + b) / 2;  // two kNever stay kNever
}

std::string PacingGoals::Text(double value, Unit unit) {
  if (std::isnan(value)) return "not measured";
  if (value == kNever) return "never";
  char text[32];
  switch (unit) {
    case Unit::Seconds: std::snprintf(text, sizeof text, "%.0f s", value); break;
    case Unit::Clock: return Clock(value);
    case Unit::Ratio: std::snprintf(text, sizeof text, "%.2fx", value); break;
  }
  return text;
}

std::vector<PacingGoals::Verdict> PacingGoals::Judge(const GameSimulation::Result& r) {
  const double played = r.gameSeconds;
  double early = IncomeAt(r.series, kIncomeEarly), later = IncomeAt(r.series, kIncomeLater);
  double growth = std::isnan(later) || !(early > 0) ? std::nan("") : later / early;
  const double values[] = {
      r.longestGapOpening.seconds,
      MedianGapFrom(r.purchaseMoments, kMedianStretch, played),
      growth,
      r.firstPrestigeAt >= 0 ? r.firstPrestigeAt : kNever,
      r.longestGapEarly.seconds,
      r.allLevelsAt >= 0 ? r.allLevelsAt : kNever,
  };
  std::vector<Verdict> verdicts;
  for (size_t i = 0; i < std::size(kGoals); ++i) {
    const Goal& g = kGoals[i];
    Verdict v{g.text, values[i], g.unit, g.judge(values[i], played), Text(values[i], g.unit)};
    if (i == 0) v.measured += " (from " + Clock(r.longestGapOpening.start) + ")";
    if (i == 4) v.measured += " (from " + Clock(r.longestGapEarly.start) + ")";
    if (v.value == kNever) v.measured = "not reached in " + Clock(played);
    verdicts.push_back(v);
  }
  return verdicts;
}

std::vector<PacingGoals::Summary> PacingGoals::Summarise(const std::vector<GameSimulation::Result>& runs) {
  std::vector<Summary> out;
  if (runs.empty()) return out;
  double played = runs.front().gameSeconds;
  std::vector<std::vector<Verdict>> judged;
  for (const auto& r : runs) {
    judged.push_back(Judge(r));
    played = std::min(played, r.gameSeconds);
  }
  for (size_t i = 0; i < std::size(kGoals); ++i) {
    Summary s{.goal = kGoals[i].text, .unit = kGoals[i].unit};
    std::vector<double> measured;
    for (const auto& v : judged) {
      s.values.push_back(v[i].value);
      if (!std::isnan(v[i].value)) measured.push_back(v[i].value);
    }
    s.median = Median(measured);
    s.lowest = measured.empty() ? std::nan("") : *std::min_element(measured.begin(), measured.end());
    s.highest = measured.empty() ? std::nan("") : *std::max_element(measured.begin(), measured.end());
    // The median is judged on the shortest run's play, so it is Open rather than Met
    // where that run has not covered the goal's stretch.
    s.state = measured.size() * 2 > runs.size() ? kGoals[i].judge(s.median, played) : State::Open;
    out.push_back(s);
  }
  return out;
}

}  // namespace sf
