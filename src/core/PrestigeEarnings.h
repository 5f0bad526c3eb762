#pragma once

namespace sf {

/// What scoring asks of the prestige record: the boost that raises every ball's value
/// and the lifetime earnings each payout adds to. Declared here so the scoring rules
/// need not know the prestige folder; the prestige record implements it.
class PrestigeEarnings {
 public:
  virtual ~PrestigeEarnings() = default;
  /// Percent of a ball's value it pays (100: no boost).
  virtual double GetBallValueBoost() const = 0;
  virtual void AddTotalEarnings(double amount) = 0;
};

}  // namespace sf
