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

namespace sf {

class BallScoring;
class BallSystem;
class CheckFinish;

/// The three upgrade tracks of every level: the value of its balls (through
/// BallScoring), the pace of its drops (BallSystem) and the multiplier of its finishes
/// (every CheckFinish), each with a description of what the next level brings.
/// Lives on the "UISystem" object.
///
/// Buy buttons call "BuyUpgrade1", "BuyUpgrade2" or "BuyUpgrade3" with the LevelId
/// (name the component in the button's action: WeaponUpgrades answers the same names);
/// the buttons are the only gate.
class LevelUpgrades : public ComponentBase<LevelUpgrades, UpgradeShop> {
 public:
  static constexpr std::string_view kTypeName = "LevelUpgrades";
  static constexpr std::array<std::string_view, 3> kTitles = {
      kLevelTrackTable[0].title, kLevelTrackTable[1].title, kLevelTrackTable[2].title};

  /// Track by track, the same for every level: highest level, first price, factor
  /// (the catalogue's level tracks).
  static constexpr std::array<int32_t, 3> kMaxLevel = {
      kLevelTrackTable[0].maxLevel, kLevelTrackTable[1].maxLevel, kLevelTrackTable[2].maxLevel};
  static constexpr std::array<double, 3> kBasePrice = {
      kLevelTrackTable[0].basePrice, kLevelTrackTable[1].basePrice, kLevelTrackTable[2].basePrice};
  static constexpr std::array<float, 3> kPriceFactor = {
      kLevelTrackTable[0].priceFactor, kLevelTrackTable[1].priceFactor, kLevelTrackTable[2].priceFactor};

  LevelUpgrades();

  /// Set in the scene, each one label per level by LevelId, or left out altogether.
  std::vector<ObjectHandle> upgrade1Descriptions, upgrade2Descriptions, upgrade3Descriptions;
  /// Set in the scene: the object carrying BallSystem (the shop's moneySystem also
  /// carries BallScoring); every finish trigger of every level.
  ObjectHandle ballSystem;
  std::vector<ObjectHandle> finishes;

  // From the shop: BuyUpgrade1 to BuyUpgrade3 with the LevelId also apply the track's
  // effect; SetUpgrade1 to SetUpgrade3, called once at start-up on fresh scoring, drop
  // and finish values, rebuild it from the stored list; ResetUpgrades also puts the
  // effects back to their start.

  /// What track `track` (0, 1, 2) of a level at `level` shows beside its button.
  static std::string Description(int track, int32_t level, int32_t maxLevel);

 private:
  template <class T>
  static constexpr std::array<T, kLevelCount> Filled(T value) {
    std::array<T, kLevelCount> a{};
    for (T& x : a) x = value;
    return a;
  }
  void Bought(int track, int32_t level) override;
  void Restored(int track) override;
  void WasReset() override;
  void TrackDrawn(int track) override;
  void LoadMore(FieldReader& f) override;
  void BindMore(const Scene& scene) override;
  void ApplyFinishMultipliers();

  ComponentRef<BallScoring> scoring_;
  ComponentRef<BallSystem> balls_;
  std::vector<ComponentRef<CheckFinish>> finishes_;
  std::array<std::array<ComponentRef<TextLabel>, kLevelCount>, 3> descriptions_;
  /// The level whose description each label shows; -1 before the first.
  std::array<std::array<int32_t, kLevelCount>, 3> shownDescription_ = {Filled<int32_t>(-1), Filled<int32_t>(-1),
                                                                       Filled<int32_t>(-1)};
};

}  // namespace sf
