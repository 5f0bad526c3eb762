#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Catalogue.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiActionTable.h"

namespace sf {

/// One column of the catalogue's prestige table, by upgrade id.
template <class T, class Pick>
constexpr std::array<T, kPrestigeUpgradeCount> PrestigeColumn(Pick pick) {
  std::array<T, kPrestigeUpgradeCount> out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = pick(kPrestigeTable[i]);
  return out;
}

/// The seven permanent upgrades that prestige points buy; no reset lowers them. Their
/// maxima, costs and cost factors are the catalogue's prestige table.
///
///   id  effect of a level
///   0   one more level and one more weapon kind
///   1   ball value × 1.5 (BallScoring)
///   2   time between drops × (1 − 0.1 L) (BallSystem)
///   3   finish multipliers + 0.5 (BallScoring)
///   4   one more hour of paid absence (OfflineIncome)
///   5   golden ball chance + 1 % (BallSystem)
///   6   start money of a run × 100 (MoneySystem)
///
/// The k-th purchase (k from 0) costs base × factor^k points. The buy buttons are the
/// only gate: a purchase tests neither the points nor the maximum, and the buttons are
/// kept disabled while an upgrade is maxed or too dear.
///
/// Lives on "UISystem" beside PrestigeSystem, WeaponSelection and OfflineIncome. The
/// buy buttons call "BuyUpgrade" with the upgrade's number (1 to 7) through the scene
/// data's actions; "OpenPrestigeUpgrades" and "ClosePrestigeUpgrades" show and hide
/// the upgrade page.
class PrestigeUpgrades : public ComponentBase<PrestigeUpgrades>, public UiActionHandler<PrestigeUpgrades> {
 public:
  static constexpr std::string_view kTypeName = "PrestigeUpgrades";
  static constexpr int kUpgradeCount = kPrestigeUpgradeCount;
  /// Maximum, first cost and cost factor by id, from the catalogue's prestige table.
  static constexpr std::array<int32_t, kUpgradeCount> kMaxLevels =
      PrestigeColumn<int32_t>([](const PrestigeRow& r) { return r.maxLevel; });
  static constexpr std::array<double, kUpgradeCount> kBaseCosts =
      PrestigeColumn<double>([](const PrestigeRow& r) { return r.baseCost; });
  static constexpr std::array<int32_t, kUpgradeCount> kCostFactors =
      PrestigeColumn<int32_t>([](const PrestigeRow& r) { return r.costFactor; });
  /// Titles by id; upgrade 1 has none (its label is scene data).
  static constexpr std::array<std::string_view, kUpgradeCount> kTitles =
      PrestigeColumn<std::string_view>([](const PrestigeRow& r) { return r.title; });

  std::array<bool, kUpgradeCount> upgradesMaxed{};
  /// Points the next level costs.
  std::array<double, kUpgradeCount> upgradeCosts = kBaseCosts;
  /// Levels by upgrade id (0 is upgrade 1); 0 at a new game.
  std::array<int32_t, kUpgradeCount> upgradeLevels{};
  std::array<int32_t, kUpgradeCount> maxLevels = kMaxLevels;
  std::array<int32_t, kUpgradeCount> levelCostIncrease = kCostFactors;

  /// Set in the scene (each may be left out; what is missing is skipped): the buy
  /// buttons, the objects carrying BallSystem, MoneySystem with BallScoring, and
  /// SoundSystem, the level buttons and their live pictures by LevelId, the progress
  /// bars, the cost labels, the description labels and the upgrade page.
  std::vector<ObjectHandle> upgradeButtons;
  ObjectHandle ballSystem;
  ObjectHandle moneySystem;
  ObjectHandle soundSystem;
  std::vector<ObjectHandle> levelButtons;
  std::vector<ObjectHandle> levelRenders;
  std::vector<ObjectHandle> progressSliders;
  std::vector<ObjectHandle> upgradeCostTexts;
  std::vector<ObjectHandle> upgradeDescriptions;
  ObjectHandle prestigeUpgradeMenu;
  /// Set in the scene: the object carrying TapRefusal, which answers a tap on a buy
  /// button the points do not reach.
  ObjectHandle tapRefusal;

  /// New game: every upgrade at level 0 at its first price, nothing maxed; the labels
  /// and bars show it.
  void InitializeValues();
  /// Points the next level of upgrade `id` costs (0 for an id outside 0..6).
  double GetUpgradeCost(int32_t id) const;
  /// Upgrade `id` is at its maximum (false for an id outside 0..6).
  bool CheckMaxed(int32_t id) const;
  /// The level of upgrade `id` (0 to 6); 0 for any other id.
  int32_t GetUpgradeLevel(int32_t id) const {
    return id >= 0 && id < kUpgradeCount ? upgradeLevels[size_t(id)] : 0;
  }

  /// Buy the next level of upgrade 1 to 7: coin sound, points, level, price, labels,
  /// then the effect and the description.
  void BuyUpgrade1() { Buy(0); }
  void BuyUpgrade2() { Buy(1); }
  void BuyUpgrade3() { Buy(2); }
  void BuyUpgrade4() { Buy(3); }
  void BuyUpgrade5() { Buy(4); }
  void BuyUpgrade6() { Buy(5); }
  void BuyUpgrade7() { Buy(6); }
  /// Start-up from a save: upgrade 1 to 7 at the stored level, its price rebuilt, its
  /// effect applied once. Call each once, in order, after SetPrestigeValues.
  void SetUpgrade1(int32_t level) { Restore(0, level); }
  void SetUpgrade2(int32_t level) { Restore(1, level); }
  void SetUpgrade3(int32_t level) { Restore(2, level); }
  void SetUpgrade4(int32_t level) { Restore(3, level); }
  void SetUpgrade5(int32_t level) { Restore(4, level); }
  void SetUpgrade6(int32_t level) { Restore(5, level); }
  void SetUpgrade7(int32_t level) { Restore(6, level); }

  /// Shows or hides the upgrade page, with a click.
  void OpenPrestigeUpgrades();
  void ClosePrestigeUpgrades();
  bool GetPrestigeUpgradesStatus() const;

  /// The description label of upgrade `id` at `level`: the effect now and after the
  /// next level, or the title alone at the maximum. Empty for upgrade 1.
  static std::string DescriptionText(int32_t id, int32_t level);

  /// The buttons' actions, each named once.
  static const UiActionTable<PrestigeUpgrades>& UiActions();
  void Load(FieldReader& f) override;

 private:
  void Buy(int32_t id);
  /// A buy button's call: upgrade `number` (1 to 7); any other number does nothing.
  void BuyNumbered(int32_t number);
  /// A tap on the disabled buy button of upgrade `number` (1 to 7): the refusal shake
  /// over it, nothing bought.
  void RefusedNumbered(int32_t number);
  void Restore(int32_t id, int32_t level);
  /// A purchase's bookkeeping: points, level, price, labels and the button.
  void UpgradeRefresh(int32_t id);
  /// A restore's bookkeeping: level, price, labels and the button.
  void SetUpgradeRefresh(int32_t id, int32_t level);
  /// The cost label, the bar, "Maxed" and the button after a change of level.
  void ShowTrack(int32_t id, double pointsLeft);
  void ApplyPurchase(int32_t id);
  void ApplyRestore(int32_t id, int32_t level);
  void WriteDescription(int32_t id);
  /// Opens level `id`'s button in the level row with its live picture.
  void UnlockLevelButton(int32_t id);
  double PointsLeft() const;
};

}  // namespace sf
