#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiActionTable.h"
#include "core/PrestigeEarnings.h"

namespace sf {

class GameObject;

/// The run's earnings, what a prestige reset would pay, and the reset itself.
///
/// A run earns one point per 1000 of money earned, less every point credited before:
/// the gain is max(0, floor(earnings / 1000) − points ever credited). The reset ends
/// the run (balls, weapons, kinds, drops, money, incomes and the level and weapon
/// upgrades go) and credits the gain, plain or doubled after a rewarded video, to the
/// points and, at 0.01 % a point, to the ball value boost.
///
/// Lives on "UISystem" beside PrestigeUpgrades, UpgradeSystem, WeaponSelection,
/// LevelUpgrades and WeaponUpgrades. Buttons call "PressPrestige", "ClosePrestige",
/// "PressPrestigeNormal" and "PressPrestigeDouble" through the scene data's actions.
class PrestigeSystem : public ComponentBase<PrestigeSystem>, public UiActionHandler<PrestigeSystem>, public PrestigeEarnings {
 public:
  static constexpr std::string_view kTypeName = "PrestigeSystem";
  /// The reward id of a doubled reset at AdSystem.
  static constexpr int32_t kAdReward = 1;
  /// Money a run earns per point.
  static constexpr double kEarningsPerPoint = 1000;
  /// Boost percent per point: the single-precision 0.01 widened, as the boost has
  /// always grown.
  static constexpr double kBoostPerPoint = double(0.01f);
  static constexpr std::string_view kMaxedText = "Maxed";
  static constexpr std::string_view kMoneyLeftPrefix = "Money until next prestige point: ";
  static constexpr std::string_view kBoostPrefix = "Prestige ball value boost: ";
  static constexpr std::string_view kFirstRunRule = "One point for every 1000 earned in a run";

  /// Points available to spend.
  double prestigePointsCurrent = 0;
  /// All points ever credited; spending does not lower it.
  double prestigePointsTotal = 0;
  /// Points a plain reset would credit now; never negative.
  double prestigePointsGain = 0;
  /// The ball value boost of a fresh game, in percent: balls pay 100 %.
  static constexpr double kFreshValueBoost = 100;
  /// Ball value boost in percent (100: balls pay 100 %).
  double prestigeValueBoost = kFreshValueBoost;
  /// Money earned in the current run.
  double totalEarnings = 0;
  /// Money still to earn before the gain grows by one.
  double totalEarningsLeft = 0;
  /// Working list of the objects a reset removes.
  std::vector<ObjectHandle> toDestroy;

  /// Set in the scene (each may be left out; what is missing is skipped): the objects
  /// carrying AdSystem, BallSystem, LevelSystem, MoneySystem with BallScoring,
  /// WeaponSystem and SoundSystem, and the confirmation panel.
  ObjectHandle adSystem;
  ObjectHandle ballSystem;
  ObjectHandle levelSystem;
  ObjectHandle moneySystem;
  ObjectHandle weaponSystem;
  ObjectHandle soundSystem;
  ObjectHandle prestigeConfirmation;
  /// The seven buy buttons of the prestige upgrades in upgrade order, each with a text
  /// label child "BuyButtonText".
  std::vector<ObjectHandle> prestigeUpgradeButtons;
  /// The labels: the points in two places, the gain on the prestige button and on the
  /// two choices, the money to the next point and the boost.
  ObjectHandle bottomPrestigeCounter;
  ObjectHandle currentPrestigePointsText;
  ObjectHandle prestigeButtonText;
  ObjectHandle prestigeNormalText;
  ObjectHandle prestigeDoubleText;
  ObjectHandle moneyLeftText;
  ObjectHandle prestigeValueBoostText;
  /// The window's line on how points are earned: while a reset would pay nothing it says
  /// so, with what the run must still earn for its next point; otherwise it names what a
  /// run must earn beyond the points already taken.
  ObjectHandle pointNoteText;
  static constexpr std::string_view kZeroGainPrefix = "A reset now credits nothing: earn ";
  static constexpr std::string_view kZeroGainSuffix = " more for a point";

  /// Adds earned money to the run, recomputes the gain and rewrites the labels.
  void AddTotalEarnings(double amount) override;
  double GetPrestigeCurrent() const { return prestigePointsCurrent; }
  double GetPrestigeTotal() const { return prestigePointsTotal; }
  double GetPrestigeGain() const { return prestigePointsGain; }
  double GetTotalEarnings() const { return totalEarnings; }
  double GetBallValueBoost() const override { return prestigeValueBoost; }
  double GetTotalEarningsLeft() const { return totalEarningsLeft; }

  /// Click, then the confirmation panel shows.
  void PressPrestige();
  /// Click, then the confirmation panel hides.
  void ClosePrestige();
  /// Click, then the plain reset.
  void PressPrestigeNormal();
  /// Asks AdSystem for a video with the reward 1; the panel stays open until the
  /// video has been watched to the end (AdCompleted).
  void PressPrestigeDouble();
  /// The video was watched: the reset with twice the gain.
  void AdCompleted();
  /// Enables each prestige upgrade buy button exactly while its upgrade is below its
  /// maximum and the points cover its cost; a maxed one reads "Maxed".
  void RefreshButtonStatus();
  /// Start-up from a save: the five stored figures, then the labels and the buttons.
  void SetPrestigeValues(double pointsCurrent, double pointsTotal, double pointsGain, double valueBoost,
                         double earnings);
  /// Takes `amount` points (a prestige upgrade purchase), then the labels and buttons.
  void SpendPrestige(double amount);

  /// The confirmation panel is shown.
  bool GetPrestigeStatus() const;

  /// The gain as the three gain labels write it: with no decimals below 1000, else in
  /// thousands, millions, billions or trillions with two decimals; `factor` multiplies
  /// the figure but not the choice of unit (the doubled choice shows 2 G in G's unit).
  static std::string GainText(double gain, double factor = 1);
  /// The boost label's figure: one decimal and "%" below 1000, else the compact
  /// amount form with "%" after its unit.
  static std::string BoostText(double boost);
  /// The earning rule: one point a 1000, beyond the 1000 a point already credited.
  static std::string EarningRuleText(double pointsTotal);

  /// The buttons' actions, each named once.
  static const UiActionTable<PrestigeSystem>& UiActions();
  void Load(FieldReader& f) override;
  /// Rewrites the points and gain labels as they stand (a new number notation).
  void RedrawFigures() { RefreshPrestigeStats(); }

 private:
  /// The reset with the gain times `mul`, in the fixed order of its steps.
  void PrestigeReset(double mul);
  /// Rewrites every label and `totalEarningsLeft`.
  void RefreshPrestigeStats();
  void RemoveBalls();
  void RemoveWeapons();
  void SetPanelShown(bool shown);
  void Click();
  /// The figures the labels were last written from, by group (gain, what is left,
  /// points, boost): every payout refreshes the stats, and most of it leaves all but
  /// the amount left as it was, so only the groups whose figures changed are formatted.
  struct ShownFigures {
    bool written = false;
    double gain = 0, left = 0, pointsTotal = 0, points = 0, boost = 0;
    unsigned notation = 0;
    std::string separator;
  } shown_;

};

}  // namespace sf
