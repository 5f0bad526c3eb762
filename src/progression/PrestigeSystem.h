#pragma once
#include <string_view>

#include "platform/scene/Component.h"

namespace sf {

/// The run's earnings and what a prestige reset would pay. So far it counts the
/// earnings and holds the ball value boost; the reset and its labels come later.
class PrestigeSystem : public ComponentBase<PrestigeSystem> {
 public:
  static constexpr std::string_view kTypeName = "PrestigeSystem";

  /// Points available to spend.
  double prestigePointsCurrent = 0;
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
  double GetPrestigeCurrent() const { return prestigePointsCurrent; }
  double GetPrestigeTotal() const { return prestigePointsTotal; }
  /// Start-up from a save: the five stored figures. Least form until the prestige
  /// screen exists: the figures only, no labels.
  void SetPrestigeValues(double pointsCurrent, double pointsTotal, double pointsGain, double valueBoost,
                         double earnings) {
    prestigePointsCurrent = pointsCurrent;
    prestigePointsTotal = pointsTotal;
    prestigePointsGain = pointsGain;
    prestigeValueBoost = valueBoost;
    totalEarnings = earnings;
  }
  double GetTotalEarnings() const { return totalEarnings; }
  double GetPrestigeGain() const { return prestigePointsGain; }
};

}  // namespace sf
