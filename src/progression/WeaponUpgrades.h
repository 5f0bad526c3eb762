#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Catalogue.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiAction.h"
#include "progression/UpgradeTrackView.h"
#include "core/UpgradeShop.h"
#include "weapons/WeaponUpgradeLevels.h"

namespace sf {

class MoneySystem;
class SoundSystem;
struct GameSettings;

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
class WeaponUpgrades : public ComponentBase<WeaponUpgrades>, public UiActionReceiver, public UpgradeShop,
                       public WeaponUpgradeLevels {
 public:
  static constexpr std::string_view kTypeName = "WeaponUpgrades";
  static constexpr std::string_view kDamageLabelPrefix = "Total damage dealt: ";
  static constexpr std::string_view kDpsLabelPrefix = "Estimated DPS: ";

  using Levels = std::array<int32_t, kWeaponCount>;
  using Prices = std::array<double, kWeaponCount>;
  using Factors = std::array<float, kWeaponCount>;

  /// The fixed tables, by WeaponId: highest level, price of the first level and the
  /// factor by which the price grows with each level.
  static const std::array<Levels, 3> kMaxLevels;
  static const std::array<Prices, 3> kBasePrices;
  static const std::array<Factors, 3> kPriceFactors;

  Levels upgrade1Levels{};
  Levels upgrade2Levels{};
  Levels upgrade3Levels{};
  Levels upgrade1MaxLevels = kMaxLevels[0];
  Levels upgrade2MaxLevels = kMaxLevels[1];
  Levels upgrade3MaxLevels = kMaxLevels[2];
  Prices upgrade1Prices = kBasePrices[0];
  Prices upgrade2Prices = kBasePrices[1];
  Prices upgrade3Prices = kBasePrices[2];
  std::array<double, kWeaponCount> weaponDamages{};
  Factors upgrade1PriceIncrease = kPriceFactors[0];
  Factors upgrade2PriceIncrease = kPriceFactors[1];
  Factors upgrade3PriceIncrease = kPriceFactors[2];
  /// Set in the scene, each one control per kind by WeaponId, or left out altogether.
  std::vector<ObjectHandle> upgrade1Buttons, upgrade2Buttons, upgrade3Buttons;
  std::vector<ObjectHandle> upgrade1Sliders, upgrade2Sliders, upgrade3Sliders;
  std::vector<ObjectHandle> upgrade1Costs, upgrade2Costs, upgrade3Costs;
  std::vector<ObjectHandle> weaponDamageTexts;
  std::vector<ObjectHandle> weaponDPSTexts;
  /// Set in the scene: the objects carrying MoneySystem and SoundSystem.
  ObjectHandle moneySystem;
  ObjectHandle soundSystem;
  /// The tuning record the estimates read (the engine's).
  const GameSettings* settings = nullptr;

  /// Buys the next level of a track of kind `weapon`: coin sound, level + 1, the
  /// price spent and multiplied by the factor, every page's track redrawn, the
  /// track's upgrade on every placed weapon of the kind, the estimate rewritten.
  /// An id outside 0..17 does nothing.
  void BuyUpgrade1(int32_t weapon) { Buy(0, weapon); }
  void BuyUpgrade2(int32_t weapon) { Buy(1, weapon); }
  void BuyUpgrade3(int32_t weapon) { Buy(2, weapon); }

  /// Start-up from a save: the stored levels become the track's, prices become
  /// base x factor^level, and every placed weapon of each kind is set to its level.
  void SetUpgrade1(const Levels& weapons) { Restore(0, weapons); }
  void SetUpgrade2(const Levels& weapons) { Restore(1, weapons); }
  void SetUpgrade3(const Levels& weapons) { Restore(2, weapons); }
  Levels& GetUpgrade1() { return upgrade1Levels; }
  Levels& GetUpgrade2() { return upgrade2Levels; }
  Levels& GetUpgrade3() { return upgrade3Levels; }

  /// New game and prestige reset: levels 0, base prices, damage totals 0. The cost
  /// labels show the base prices as plain whole numbers and the buttons of tracks 1
  /// and 2 are enabled, that of track 3 disabled, until the money next changes.
  void ResetUpgrades();
  /// Redraws every track of every kind by the current money; called after every change
  /// of money, so it rewrites no label whose text stays and allocates nothing then.
  void RefreshUpgrades() override;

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

  bool OnUiAction(const UiAction& action) override;
  bool AnswersUiAction(std::string_view action) const override {
    return NamesOneOf(action, {"BuyUpgrade1", "BuyUpgrade2", "BuyUpgrade3"});
  }
  void Load(FieldReader& f) override;
  void Created() override;
  void Start() override;

 private:
  struct TrackFields {
    Levels& levels;
    const Levels& maxLevels;
    Prices& prices;
    const Factors& factors;
  };
  TrackFields Track(int track);
  void Buy(int track, int32_t weapon);
  void Restore(int track, const Levels& levels);
  /// Redraws one track of one kind (the refresh of that track).
  void RefreshTrack(int track, int32_t weapon);
  /// Finds the controls once; start-up may call in before this component starts.
  void Bind();
  double Money() const;
  void WriteDpsLabel(int32_t weapon);
  /// Every damage label is written here: hits come every fixed step, so a label is
  /// only rewritten when the whole number it shows changes.
  void WriteDamageLabel(int32_t id);

  bool bound_ = false;
  ComponentRef<MoneySystem> money_;
  ComponentRef<SoundSystem> sound_;
  std::array<std::array<UpgradeTrackView, kWeaponCount>, 3> views_;
  std::array<ComponentRef<TextLabel>, kWeaponCount> damageLabels_;
  std::array<ComponentRef<TextLabel>, kWeaponCount> dpsLabels_;
  std::array<double, kWeaponCount> shownDamage_{};
  std::array<bool, kWeaponCount> labelWritten_{};
};

}  // namespace sf
