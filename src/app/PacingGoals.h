#pragma once
#include <string>
#include <vector>

#include "app/GameSimulation.h"

namespace sf {

/// The pace the tuning aims for, as a greedy player meets it: something to buy at least
/// every half minute in the opening ten minutes, never ten minutes without a purchase
/// in the first three hours, the first prestige point within one to three hours and
/// every level given a kind within eight to thirty hours.
struct PacingGoals {
  static constexpr double kOpeningGap = 30;
  static constexpr double kEarlyGap = 600;
  static constexpr double kFirstPointFrom = 3600, kFirstPointBy = 3 * 3600;
  static constexpr double kAllLevelsFrom = 8 * 3600, kAllLevelsBy = 30 * 3600;

  enum class State { Met, Missed, Open };
  struct Verdict {
    std::string goal;
    std::string measured;
    State state = State::Open;
  };
  /// One verdict a goal. A goal the run stopped short of judging (it ended before the
  /// stretch or the time bound) is Open, not Missed.
  static std::vector<Verdict> Judge(const GameSimulation::Result& r);
};

}  // namespace sf
