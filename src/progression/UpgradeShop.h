#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Catalogue.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiActionTable.h"
#include "core/ShopRefresh.h"
#include "progression/BulkPurchase.h"
#include "progression/UpgradeTrackView.h"

namespace sf {

class MoneySystem;
class SoundSystem;

/// A shop of three upgrade tracks for each of 18 entries (the weapon kinds, or the
/// levels), bought with money: per track and entry a level, a maximum, a price that
/// grows by a factor with every purchase, and the controls that show them.
///
/// The shop owns the bookkeeping both shops share: reading and finding the controls,
/// the purchase (coin sound, level + 1, the price spent, the price multiplied by the
/// factor in double precision, every entry's track redrawn, then the effect), the
/// restore from a save (price = base x factor^level with the power in single
/// precision), the reset and the refresh after every change of money. A derived shop
/// supplies its fixed tables and the effects through the hooks below.
///
/// Buy buttons call "BuyUpgrade1", "BuyUpgrade2" or "BuyUpgrade3" with the entry's id;
/// the buttons are the only gate (a purchase tests neither money nor maximum). Both
/// shops live on "UISystem" and answer the same names, so a button names the component.
class UpgradeShop : public Component, public UiActionHandler<UpgradeShop>, public ShopRefresh {
 public:
  static constexpr int kTrackCount = 3;
  static constexpr int kEntryCount = 18;
  static_assert(kEntryCount == kWeaponCount && kEntryCount == kLevelCount,
                "one shop shape serves the weapon kinds and the levels");

  using Levels = std::array<int32_t, kEntryCount>;
  using Prices = std::array<double, kEntryCount>;
  using Factors = std::array<float, kEntryCount>;

  /// A shop's fixed tables, by track and then by id; `entryName` names one entry in
  /// load errors ("weapon kind", "level").
  struct Tables {
    std::array<Levels, kTrackCount> maxLevels;
    std::array<Prices, kTrackCount> basePrices;
    std::array<Factors, kTrackCount> factors;
    std::string_view entryName;
  };

  Levels upgrade1Levels{};
  Levels upgrade2Levels{};
  Levels upgrade3Levels{};
  Levels upgrade1MaxLevels, upgrade2MaxLevels, upgrade3MaxLevels;
  Prices upgrade1Prices, upgrade2Prices, upgrade3Prices;
  Factors upgrade1PriceIncrease, upgrade2PriceIncrease, upgrade3PriceIncrease;
  /// Set in the scene, each one control per entry by id, or left out altogether.
  std::vector<ObjectHandle> upgrade1Buttons, upgrade2Buttons, upgrade3Buttons;
  std::vector<ObjectHandle> upgrade1Sliders, upgrade2Sliders, upgrade3Sliders;
  std::vector<ObjectHandle> upgrade1Costs, upgrade2Costs, upgrade3Costs;
  /// Set in the scene: the objects carrying MoneySystem and SoundSystem.
  ObjectHandle moneySystem;
  ObjectHandle soundSystem;

  /// Buys the next level of a track of entry `id`. An id outside 0..17 does nothing.
  void BuyUpgrade1(int32_t id) { Tap(0, id); }
  void BuyUpgrade2(int32_t id) { Tap(1, id); }
  void BuyUpgrade3(int32_t id) { Tap(2, id); }

  /// The buy buttons' bulk choice ("SetBulkMode" with 1, 10 or 0 for Max). Under
  /// BulkMode::One a tap is the single purchase above, untouched; otherwise it buys
  /// level after level as repeated single purchases would, stopping at the maximum and
  /// at the money (BuyBulk), and the cost labels show the total and the count.
  void SetBulkMode(int32_t mode);
  BulkMode GetBulkMode() const { return bulkMode_; }
  /// What a tap of track `track` of entry `id` buys in the current bulk mode.
  BulkPlan PlanBulk(int track, int32_t id) const;
  /// Buys up to `limit` levels (0: as many as the money covers) one purchase at a time;
  /// returns how many were bought.
  int32_t BuyBulk(int track, int32_t id, int32_t limit);
  /// Set in the scene: the choice's three buttons (x1, x10, Max), or left out.
  std::vector<ObjectHandle> bulkButtons;

  /// Start-up from a save: the stored levels become the track's, the prices
  /// base x factor^level, and the effect is rebuilt.
  void SetUpgrade1(const Levels& levels) { Restore(0, levels); }
  void SetUpgrade2(const Levels& levels) { Restore(1, levels); }
  void SetUpgrade3(const Levels& levels) { Restore(2, levels); }
  /// The live level lists.
  Levels& GetUpgrade1() { return upgrade1Levels; }
  Levels& GetUpgrade2() { return upgrade2Levels; }
  Levels& GetUpgrade3() { return upgrade3Levels; }

  /// New game and prestige reset: levels 0, base prices. The cost labels show the base
  /// prices as plain whole numbers and the buttons of tracks 1 and 2 are enabled, that
  /// of track 3 disabled, until the money next changes.
  void ResetUpgrades();
  /// Redraws every track of every entry by the current money; called after every
  /// change of money, so it rewrites no label whose text stays and allocates nothing then.
  void RefreshUpgrades() override;

  /// The numbers of track `track` (0, 1, 2), by id, for those that weigh a purchase.
  const Levels& TrackLevels(int track) const {
    return track == 0 ? upgrade1Levels : track == 1 ? upgrade2Levels : upgrade3Levels;
  }
  const Levels& TrackMaxLevels(int track) const {
    return track == 0 ? upgrade1MaxLevels : track == 1 ? upgrade2MaxLevels : upgrade3MaxLevels;
  }
  const Prices& TrackPrices(int track) const {
    return track == 0 ? upgrade1Prices : track == 1 ? upgrade2Prices : upgrade3Prices;
  }
  /// The same for entry `id`, which must be in range.
  int32_t TrackLevel(int track, int32_t id) const { return TrackLevels(track)[size_t(id)]; }
  int32_t TrackMaxLevel(int track, int32_t id) const { return TrackMaxLevels(track)[size_t(id)]; }
  double TrackPrice(int track, int32_t id) const { return TrackPrices(track)[size_t(id)]; }

  static const UiActionTable<UpgradeShop>& UiActions();
  void Load(FieldReader& f) final;
  void Start() override;

 protected:
  explicit UpgradeShop(const Tables& tables);

  /// Finds the controls once; start-up may call in before this component starts.
  void Bind();
  /// Reads a list of controls, one per entry by id, that the scene may leave out.
  void ReadControls(FieldReader& f, std::string_view key, std::vector<ObjectHandle>& out) const;
  /// The control of entry `i` in such a list, or no object when the list is short.
  static ObjectHandle ControlAt(const std::vector<ObjectHandle>& list, size_t i) {
    return i < list.size() ? list[i] : ObjectHandle{};
  }

  /// The effect of a purchase of track `track` of entry `id`, after the redraw.
  virtual void Bought(int track, int32_t id) = 0;
  /// Within a restore, after entry `id`'s price and track were rebuilt.
  virtual void RestoredEntry(int track, int32_t id) {}
  /// After a restore has rebuilt every entry of the track.
  virtual void Restored(int track) {}
  /// After a reset has put every track of every entry back to its start.
  virtual void WasReset() {}
  /// After track `track` of every entry was drawn, by a purchase, a restore, a reset
  /// or a refresh: once per track, as the refresh follows every change of money.
  virtual void TrackDrawn(int track) {}
  /// The shop's own fields and controls beyond the tracks'.
  virtual void LoadMore(FieldReader& f) {}
  virtual void BindMore(const Scene& scene) {}

 private:
  struct TrackFields {
    Levels& levels;
    const Levels& maxLevels;
    Prices& prices;
    const Factors& factors;
  };
  TrackFields Track(int track);
  void Buy(int track, int32_t id);
  /// A buy button's tap: the single purchase, or a bulk one in a bulk mode.
  void Tap(int track, int32_t id);
  /// Tints the bulk choice's buttons: the chosen one bright, the others dimmed.
  void ShowBulkChoice();
  void Restore(int track, const Levels& levels);
  /// Redraws one track's controls of one entry (the refresh of that track, but for
  /// what the shop draws itself in TrackDrawn).
  void RefreshTrack(int track, int32_t id);
  double Money() const;

  const Tables* tables_;
  bool bound_ = false;
  ComponentRef<MoneySystem> money_;
  ComponentRef<SoundSystem> sound_;
  std::array<std::array<UpgradeTrackView, kEntryCount>, kTrackCount> views_;
  BulkMode bulkMode_ = BulkMode::One;
};

}  // namespace sf
