#pragma once
#include <string_view>

#include "platform/scene/Component.h"

namespace sf {

/// The run's earnings and what a prestige reset would pay. So far it counts the
/// earnings and holds the ball value boost; the reset and its labels come later.
class PrestigeSystem : public ComponentBase<PrestigeSystem> {
 public:
  static constexpr std::string_view kTypeName = "PrestigeSystem";

  double prestigePointsTotal = 0;
  /// Points a plain reset would credit now; never negative.
  double prestigePointsGain = 0;
  /// Ball value boost in percent (100: balls pay 100 %).
  double prestigeValueBoost = 100;
  /// Money earned in the current run.
  double totalEarnings = 0;

  /// Adds earned money to the run and recomputes the gain.
  void AddTotalEarnings(double amount);
  double GetBallValueBoost() const { return prestigeValueBoost; }
  double GetTotalEarnings() const { return totalEarnings; }
  double GetPrestigeGain() const { return prestigePointsGain; }
  /// A rewarded video for this window was watched to the end.
  void AdCompleted() {}
};

}  // namespace sf
