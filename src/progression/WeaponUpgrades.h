#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Catalogue.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Handle.h"
#include "progression/UpgradeShop.h"
#include "weapons/WeaponUpgradeLevels.h"

namespace sf {

struct GameSettings;
class PlayStatistics;

/// The three upgrade tracks of every weapon kind, their shop pages and the damage each
/// kind has dealt. Lives on the "UISystem" object, where the weapons find it when they
/// start.
///
/// Weapons read the three level lists once, when they start, and report every hit
/// through IncreaseDamage. A purchase applies at once to the kind's placed weapons
/// through the weapon-kind table. The lists are the component's own: getters hand out
/// the live arrays.
///
/// Buy buttons call "BuyUpgrade1", "BuyUpgrade2" or "BuyUpgrade3" with the WeaponId;
/// the buttons are the only gate (a purchase tests neither money nor maximum).
class WeaponUpgrades : public ComponentBase<WeaponUpgrades, UpgradeShop>, public WeaponUpgradeLevels {
 public:
  static constexpr std::string_view kTypeName = "WeaponUpgrades";
  static constexpr std::string_view kDamageLabelPrefix = "Total damage dealt: ";
  static constexpr std::string_view kDpsLabelPrefix = "Estimated DPS: ";

  /// The fixed tables, by WeaponId: highest level, price of the first level and the
  /// factor by which the price grows with each level.
  static const std::array<Levels, 3> kMaxLevels;
  static const std::array<Prices, 3> kBasePrices;
  static const std::array<Factors, 3> kPriceFactors;

  WeaponUpgrades();

  std::array<double, kWeaponCount> weaponDamages{};
  /// Set in the scene, each one label per kind by WeaponId, or left out altogether.
  std::vector<ObjectHandle> weaponDamageTexts;
  std::vector<ObjectHandle> weaponDPSTexts;
  /// The tuning record the estimates read (the engine's).
  const GameSettings* settings = nullptr;

  // From the shop: BuyUpgrade1 to BuyUpgrade3 with the WeaponId also apply the track's
  // upgrade to every placed weapon of the kind and rewrite the estimate; SetUpgrade1 to
  // SetUpgrade3 set every placed weapon of each kind to its level; ResetUpgrades also
  // sets the damage totals to 0.

  /// Hit report: adds `amount` to the kind's damage total and rewrites its label.
  /// An id outside 0..17 is ignored.
  void IncreaseDamage(int32_t id, double amount) override;
  int32_t TrackLevel(int track, int32_t id) const override {
    const Levels& levels = track == 0 ? upgrade1Levels : track == 1 ? upgrade2Levels : upgrade3Levels;
    return id >= 0 && id < kWeaponCount ? levels[size_t(id)] : 0;
  }
  /// The live damage totals.
  std::array<double, kWeaponCount>& GetDamage() { return weaponDamages; }
  /// Start-up from a save: takes the 18 stored totals and rewrites every label.
  void SetDamage(const std::array<double, kWeaponCount>& savedDamage);

  /// The text of a damage label: the prefix and the total with no decimals.
  static std::string DamageText(double total);
  /// The estimated DPS of a kind at the current levels (0 without a tuning record).
  float EstimatedDps(int32_t weapon) const;

  void Created() override;
  void Start() override;

 private:
  /// Where hits are counted for the statistics (none in a session without them).
  PlayStatistics* statistics_ = nullptr;
  void Bought(int track, int32_t weapon) override;
  void RestoredEntry(int track, int32_t weapon) override;
  void WasReset() override;
  void LoadMore(FieldReader& f) override;
  void BindMore(const Scene& scene) override;
  void WriteDpsLabel(int32_t weapon);
  /// Every damage label is written here: hits come every fixed step, so a label is
  /// only rewritten when the whole number it shows changes.
  void WriteDamageLabel(int32_t id);

  std::array<ComponentRef<TextLabel>, kWeaponCount> damageLabels_;
  std::array<ComponentRef<TextLabel>, kWeaponCount> dpsLabels_;
  std::array<double, kWeaponCount> shownDamage_{};
  std::array<bool, kWeaponCount> labelWritten_{};
};

}  // namespace sf
