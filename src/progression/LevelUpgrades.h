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

namespace sf {

class BallScoring;
class BallSystem;
class CheckFinish;
class MoneySystem;
class SoundSystem;

/// The three upgrade tracks of every level: the value of its balls (through
/// BallScoring), the pace of its drops (BallSystem) and the multiplier of its finishes
/// (every CheckFinish), each with a description of what the next level brings.
/// Lives on the "UISystem" object.
///
/// Buy buttons call "BuyUpgrade1", "BuyUpgrade2" or "BuyUpgrade3" with the LevelId
/// (name the component in the button's action: WeaponUpgrades answers the same names);
/// the buttons are the only gate.
class LevelUpgrades : public ComponentBase<LevelUpgrades>, public UiActionReceiver, public UpgradeShop {
 public:
  static constexpr std::string_view kTypeName = "LevelUpgrades";
  static constexpr std::array<std::string_view, 3> kTitles = {"Base ball cost", "Time between ball drops",
                                                              "Increase finish value"};

  using Levels = std::array<int32_t, kLevelCount>;
  using Prices = std::array<double, kLevelCount>;
  using Factors = std::array<float, kLevelCount>;

  /// Track by track, the same for every level: highest level, first price, factor.
  static constexpr std::array<int32_t, 3> kMaxLevel = {19, 16, 18};
  static constexpr std::array<double, 3> kBasePrice = {5, 8, 15};
  static constexpr std::array<float, 3> kPriceFactor = {4, 5, 4};

  Levels upgrade1Levels{};
  Levels upgrade2Levels{};
  Levels upgrade3Levels{};
  Levels upgrade1MaxLevels = Filled<int32_t>(kMaxLevel[0]);
  Levels upgrade2MaxLevels = Filled<int32_t>(kMaxLevel[1]);
  Levels upgrade3MaxLevels = Filled<int32_t>(kMaxLevel[2]);
  Prices upgrade1Prices = Filled<double>(kBasePrice[0]);
  Prices upgrade2Prices = Filled<double>(kBasePrice[1]);
  Prices upgrade3Prices = Filled<double>(kBasePrice[2]);
  Factors upgrade1PriceIncrease = Filled<float>(kPriceFactor[0]);
  Factors upgrade2PriceIncrease = Filled<float>(kPriceFactor[1]);
  Factors upgrade3PriceIncrease = Filled<float>(kPriceFactor[2]);
  /// Set in the scene, each one control per level by LevelId, or left out altogether.
  std::vector<ObjectHandle> upgrade1Buttons, upgrade2Buttons, upgrade3Buttons;
  std::vector<ObjectHandle> upgrade1Sliders, upgrade2Sliders, upgrade3Sliders;
  std::vector<ObjectHandle> upgrade1Costs, upgrade2Costs, upgrade3Costs;
  std::vector<ObjectHandle> upgrade1Descriptions, upgrade2Descriptions, upgrade3Descriptions;
  /// Set in the scene: the objects carrying BallSystem, MoneySystem with BallScoring,
  /// and SoundSystem; every finish trigger of every level.
  ObjectHandle ballSystem;
  ObjectHandle moneySystem;
  ObjectHandle soundSystem;
  std::vector<ObjectHandle> finishes;

  /// Buys the next level of a track of LevelId `level`: coin sound, level + 1, the
  /// price spent and multiplied by the factor, every page's track redrawn, the effect
  /// applied. An id outside 0..17 does nothing.
  void BuyUpgrade1(int32_t level) { Buy(0, level); }
  void BuyUpgrade2(int32_t level) { Buy(1, level); }
  void BuyUpgrade3(int32_t level) { Buy(2, level); }

  /// Start-up from a save, once, on fresh scoring, drop and finish values: the stored
  /// levels become the track's, prices base x factor^level, and the effect is rebuilt.
  void SetUpgrade1(const Levels& levels) { Restore(0, levels); }
  void SetUpgrade2(const Levels& levels) { Restore(1, levels); }
  void SetUpgrade3(const Levels& levels) { Restore(2, levels); }
  Levels& GetUpgrade1() { return upgrade1Levels; }
  Levels& GetUpgrade2() { return upgrade2Levels; }
  Levels& GetUpgrade3() { return upgrade3Levels; }

  /// New game and prestige reset: levels 0, base prices, effects back to their start.
  /// Cost labels show the plain prices and the buttons of tracks 1 and 2 are enabled,
  /// that of track 3 disabled, until the money next changes.
  void ResetUpgrades();
  /// Redraws every track of every level by the current money; called after every
  /// change of money, so it rewrites no label whose text stays and allocates nothing then.
  void RefreshUpgrades() override;

  /// What track `track` (0, 1, 2) of a level at `level` shows beside its button.
  static std::string Description(int track, int32_t level, int32_t maxLevel);

  bool OnUiAction(const UiAction& action) override;
  bool AnswersUiAction(std::string_view action) const override {
    return NamesOneOf(action, {"BuyUpgrade1", "BuyUpgrade2", "BuyUpgrade3"});
  }
  void Load(FieldReader& f) override;
  void Start() override;

 private:
  template <class T>
  static constexpr std::array<T, kLevelCount> Filled(T value) {
    std::array<T, kLevelCount> a{};
    for (T& x : a) x = value;
    return a;
  }
  struct TrackFields {
    Levels& levels;
    const Levels& maxLevels;
    Prices& prices;
    const Factors& factors;
  };
  TrackFields Track(int track);
  void Buy(int track, int32_t level);
  void Restore(int track, const Levels& levels);
  void RefreshTrack(int track, int32_t level);
  void WriteDescription(int track, int32_t level);
  void ApplyFinishMultipliers();
  void Bind();

  bool bound_ = false;
  ComponentRef<MoneySystem> money_;
  ComponentRef<BallScoring> scoring_;
  ComponentRef<BallSystem> balls_;
  ComponentRef<SoundSystem> sound_;
  std::vector<ComponentRef<CheckFinish>> finishes_;
  std::array<std::array<UpgradeTrackView, kLevelCount>, 3> views_;
  std::array<std::array<ComponentRef<TextLabel>, kLevelCount>, 3> descriptions_;
  /// The level whose description each label shows; -1 before the first.
  std::array<std::array<int32_t, kLevelCount>, 3> shownDescription_ = {Filled<int32_t>(-1), Filled<int32_t>(-1),
                                                                       Filled<int32_t>(-1)};
};

}  // namespace sf
