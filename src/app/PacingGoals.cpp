/*
 * Turns the figures recorded by a simulation run into one verdict per pacing goal, each with the
 * measured value as text. Gap goals have an upper bound over a stretch of play, while milestone
 * goals have an earliest and a latest time. Both stay open while the run is too short to decide
 * them.
 */
#include "app/PacingGoals.h"

#include <cstdio>

namespace sf {

namespace {

// Drops the fraction of a second: 3725.9 becomes 1:02:05.
std::string Clock(double seconds) {
  char text[32];
  int s = int(seconds);
  std::snprintf(text, sizeof text, "%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
  return text;
}

/// A gap goal over the stretch [0, stretch]: judged once the run covered the stretch,
/// and missed at once when a gap already exceeds the bound.
PacingGoals::Verdict GapVerdict(const std::string& goal, const GameSimulation::Gap& gap, double bound,
                                double stretch, double played) {
  PacingGoals::Verdict v{goal, std::to_string(int(gap.seconds)) + " s (from " + Clock(gap.start) + ")"};
  // A gap of exactly the bound still passes. The small tolerance below lets a run that ends a
  // rounding error short of the stretch count as having covered it.
  if (gap.seconds > bound) v.state = PacingGoals::State::Missed;
  else v.state = played + 1e-6 >= stretch ? PacingGoals::State::Met : PacingGoals::State::Open;
  return v;
}

/// A milestone goal: reached within [from, by].
PacingGoals::Verdict WindowVerdict(const std::string& goal, double at, double from, double by, double played) {
  PacingGoals::Verdict v{goal, at >= 0 ? Clock(at) : "not reached in " + Clock(played)};
  // A negative time means never reached. Too early misses as well: a first point at 3000 s falls
  // before the 3600 s start of its window.
  if (at >= 0) v.state = at >= from && at <= by ? PacingGoals::State::Met : PacingGoals::State::Missed;
  else v.state = played >= by ? PacingGoals::State::Missed : PacingGoals::State::Open;
  return v;
}

}  // namespace

std::vector<PacingGoals::Verdict> PacingGoals::Judge(const GameSimulation::Result& r) {
  double played = r.gameSeconds;
  return {
      GapVerdict("longest wait for a purchase in the first 10 min (at most 30 s)", r.longestGapOpening, kOpeningGap,
                 GameSimulation::kOpeningStretch, played),
      GapVerdict("longest stretch without a purchase in the first 3 h (at most 10 min)", r.longestGapEarly, kEarlyGap,
                 GameSimulation::kEarlyStretch, played),
      WindowVerdict("first prestige point on offer (1 h to 3 h)", r.firstPointAt, kFirstPointFrom, kFirstPointBy, played),
      WindowVerdict("all 18 levels given a kind (8 h to 30 h)", r.allLevelsAt, kAllLevelsFrom, kAllLevelsBy, played),
  };
}

}  // namespace sf
