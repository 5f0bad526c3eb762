#pragma once
#include <limits>
#include <string>
#include <vector>

#include "app/GameSimulation.h"

namespace sf {

/// The pace the tuning aims for, as a greedy player meets it: a purchase at least every
/// minute in the opening ten minutes and one every twenty seconds or so (the median) in
/// the first five, an income at ten minutes five times that at two, no reset before
/// fifteen minutes, never ten minutes without a purchase in the first three hours, and
/// every level given a kind within eight to thirty hours.
///
/// One run's figures move with the seed (where the balls fall), so the tuning is judged
/// on the median over several seeds, and each figure is shown with its range.
struct PacingGoals {
  static constexpr double kOpeningGap = 60;        // first 10 min
  static constexpr double kMedianGap = 20;         // first 5 min
  static constexpr double kMedianStretch = 300;
  static constexpr double kIncomeEarly = 120, kIncomeLater = 600, kIncomeGrowth = 5;
  static constexpr double kFirstResetFrom = 900;
  static constexpr double kEarlyGap = 600;         // first 3 h
  static constexpr double kAllLevelsFrom = 8 * 3600, kAllLevelsBy = 30 * 3600;
  /// The value of a milestone a run never reached.
  static constexpr double kNever = std::numeric_limits<double>::infinity();

  enum class State { Met, Missed, Open };
  /// How a figure reads: seconds, a game-time clock, or a plain ratio.
  enum class Unit { Seconds, Clock, Ratio };
  struct Verdict {
    std::string goal;
    double value = 0;  ///< kNever: the milestone was not reached; NaN: not measurable yet
    Unit unit = Unit::Seconds;
    State state = State::Open;
    std::string measured;  ///< the value as text, with where a gap began
  };
  /// One verdict a goal, in a fixed order. A goal the run stopped short of judging (it
  /// ended before the stretch or the time bound) is Open, not Missed.
  static std::vector<Verdict> Judge(const GameSimulation::Result& r);

  /// A goal over several runs: judged on the median, with the lowest and highest value.
  struct Summary {
    std::string goal;
    Unit unit = Unit::Seconds;
    double median = 0, lowest = 0, highest = 0;
    std::vector<double> values{};  ///< one a run, in the runs' order
    State state = State::Open;
  };
  /// `runs` must not be empty. A goal whose median the shortest run cannot judge yet is Open.
  static std::vector<Summary> Summarise(const std::vector<GameSimulation::Result>& runs);

  /// The figure as the tables print it ("94 s", "0:18:25", "3.2x", "never").
  static std::string Text(double value, Unit unit);
  /// The median of `values` (the mean of the two middle ones for an even count).
  static double Median(std::vector<double> values);
};

}  // namespace sf
