/*
 * Sells upgrade levels for money and keeps the controls in step with them. A button's tap reaches
 * Buy either directly or through BuyBulk, which repeats it while level and money allow. Buy,
 * Restore and ResetUpgrades change the level and price arrays, redraw, and then call the derived
 * shop's hooks. They run Bind first, so they also work before Start. The price arrays hold the
 * cost of the next level, while the fixed tables keep the base prices for a reset.
 */
#include "progression/UpgradeShop.h"

#include <cmath>
#include <string>

#include "core/MoneySystem.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "services/SoundSystem.h"

namespace sf {

namespace {

// Ids arrive from button data and are cast to size_t for indexing, so a negative one has to be
// stopped here.
bool IsEntry(int32_t id) { return id >= 0 && id < UpgradeShop::kEntryCount; }

}  // namespace

// The tables are copied into the members, where prices then change; the pointer is kept for resets
// and load errors, so `tables` must outlive the shop.
UpgradeShop::UpgradeShop(const Tables& tables)
    : upgrade1MaxLevels(tables.maxLevels[0]),
      upgrade2MaxLevels(tables.maxLevels[1]),
      upgrade3MaxLevels(tables.maxLevels[2]),
      upgrade1Prices(tables.basePrices[0]),
      upgrade2Prices(tables.basePrices[1]),
      upgrade3Prices(tables.basePrices[2]),
      upgrade1PriceIncrease(tables.factors[0]),
      upgrade2PriceIncrease(tables.factors[1]),
      upgrade3PriceIncrease(tables.factors[2]),
      tables_(&tables) {}

const UiActionTable<UpgradeShop>& UpgradeShop::UiActions() {
  static const UiActionTable<UpgradeShop> table = {
      {"BuyUpgrade1", &UpgradeShop::BuyUpgrade1},
      {"BuyUpgrade2", &UpgradeShop::BuyUpgrade2},
      {"BuyUpgrade3", &UpgradeShop::BuyUpgrade3},
      {"SetBulkMode", &UpgradeShop::SetBulkMode},
  };
  return table;
}

void UpgradeShop::ReadControls(FieldReader& f, std::string_view key, std::vector<ObjectHandle>& out) const {
  // A list left out stays as it was, and ControlAt then yields no object for its entries.
  if (!f.Has(key)) return;
  f.Refs(key, out);
  if (out.size() != size_t(kEntryCount))
    f.Fail(key, "expected one control per " + std::string(tables_->entryName) + " (18)");
}

void UpgradeShop::Load(FieldReader& f) {
  ReadControls(f, "upgrade1Buttons", upgrade1Buttons);
  ReadControls(f, "upgrade2Buttons", upgrade2Buttons);
  ReadControls(f, "upgrade3Buttons", upgrade3Buttons);
  ReadControls(f, "upgrade1Sliders", upgrade1Sliders);
  ReadControls(f, "upgrade2Sliders", upgrade2Sliders);
  ReadControls(f, "upgrade3Sliders", upgrade3Sliders);
  ReadControls(f, "upgrade1Costs", upgrade1Costs);
  ReadControls(f, "upgrade2Costs", upgrade2Costs);
  ReadControls(f, "upgrade3Costs", upgrade3Costs);
  f.OptionalRef("moneySystem", moneySystem);
  f.OptionalRef("soundSystem", soundSystem);
  if (f.Has("bulkButtons")) {
    f.Refs("bulkButtons", bulkButtons);
    // The order matters as well as the count: ShowBulkChoice pairs the buttons with the modes by
    // position.
    if (bulkButtons.size() != 3) f.Fail("bulkButtons", "expected the three buttons x1, x10 and Max");
  }
  LoadMore(f);
}

void UpgradeShop::Start() { Bind(); }

void UpgradeShop::Bind() {
  if (bound_) return;
  // Set before the work, so a call back into Bind from BindMore returns at once.
  bound_ = true;
  const Scene& scene = GetScene();
  money_ = ComponentRef<MoneySystem>::On(scene.Get(moneySystem));
  sound_ = ComponentRef<SoundSystem>::On(scene.Get(soundSystem));
  const std::vector<ObjectHandle>* buttons[3] = {&upgrade1Buttons, &upgrade2Buttons, &upgrade3Buttons};
  const std::vector<ObjectHandle>* sliders[3] = {&upgrade1Sliders, &upgrade2Sliders, &upgrade3Sliders};
  const std::vector<ObjectHandle>* costs[3] = {&upgrade1Costs, &upgrade2Costs, &upgrade3Costs};
  for (size_t t = 0; t < size_t(kTrackCount); ++t)
    for (size_t i = 0; i < size_t(kEntryCount); ++i)
      views_[t][i].Bind(scene, ControlAt(*buttons[t], i), ControlAt(*sliders[t], i), ControlAt(*costs[t], i));
  BindMore(scene);
  ShowBulkChoice();
}

// Hands out references to the members, so writing through the result changes the shop itself.
UpgradeShop::TrackFields UpgradeShop::Track(int track) {
  switch (track) {
    case 0: return {upgrade1Levels, upgrade1MaxLevels, upgrade1Prices, upgrade1PriceIncrease};
    case 1: return {upgrade2Levels, upgrade2MaxLevels, upgrade2Prices, upgrade2PriceIncrease};
    default: return {upgrade3Levels, upgrade3MaxLevels, upgrade3Prices, upgrade3PriceIncrease};
  }
}

double UpgradeShop::Money() const {
  MoneySystem* m = money_.Get();
  // Without a money system the player counts as having nothing, so BuyBulk buys no level that has
  // a price.
  return m ? m->GetMoneyAmount() : 0.0;
}

void UpgradeShop::Buy(int track, int32_t id) {
  if (!IsEntry(id)) return;
  Bind();
  size_t i = size_t(id);
  TrackFields t = Track(track);
  if (SoundSystem* s = sound_.Get()) s->PlayCoin();
  t.levels[i] += 1;
  // Spends the old price before raising it: at 100 with factor 1.5, this purchase costs 100 and
  // the next 150.
  if (MoneySystem* m = money_.Get()) m->SpendMoney(t.prices[i]);
  t.prices[i] *= double(t.factors[i]);
  for (int32_t k = 0; k < kEntryCount; ++k) RefreshTrack(track, k);
  TrackDrawn(track);
  Bought(track, id);
}

void UpgradeShop::Tap(int track, int32_t id) {
  // The mode's number doubles as the limit: 10 for Ten, and 0 for Max, which BuyBulk reads as no
  // limit.
  if (bulkMode_ == BulkMode::One) Buy(track, id);
  else BuyBulk(track, id, int32_t(bulkMode_));
}

void UpgradeShop::SetBulkMode(int32_t mode) {
  // Checked before the cast, so `bulkMode_` only ever holds one of the three modes.
  if (mode != int32_t(BulkMode::One) && mode != int32_t(BulkMode::Ten) && mode != int32_t(BulkMode::Max)) return;
  Bind();
  bulkMode_ = BulkMode(mode);
  ShowBulkChoice();
  // The cost labels depend on the mode, so they are redrawn even though no money changed.
  RefreshUpgrades();
}

void UpgradeShop::ShowBulkChoice() {
  constexpr BulkMode order[3] = {BulkMode::One, BulkMode::Ten, BulkMode::Max};
  for (size_t k = 0; k < bulkButtons.size() && k < 3; ++k)
    if (GameObject* o = GetScene().Get(bulkButtons[k]))
      if (auto* b = o->GetComponent<Button>())
        b->color = order[k] == bulkMode_ ? Color{1, 1, 1, 1} : Color{0.45f, 0.48f, 0.55f, 1};
}

BulkPlan UpgradeShop::PlanBulk(int track, int32_t id) const {
  if (!IsEntry(id)) return {};
  size_t i = size_t(id);
  const Factors& factors = track == 0 ? upgrade1PriceIncrease : track == 1 ? upgrade2PriceIncrease : upgrade3PriceIncrease;
  int32_t limit = bulkMode_ == BulkMode::One ? 1 : int32_t(bulkMode_);
  return PlanBulkPurchase(TrackLevel(track, id), TrackMaxLevel(track, id), TrackPrice(track, id), factors[i], Money(),
                          limit);
}

// Level, price and money are read afresh on each turn, because Buy changes them. With 500 in hand,
// a price of 100 and factor 2, it pays 100 and 200, then stops with 200 against a price of 400 and
// returns 2.
int32_t UpgradeShop::BuyBulk(int track, int32_t id, int32_t limit) {
  if (!IsEntry(id)) return 0;
  Bind();
  int32_t bought = 0;
  // The same test each single purchase's button makes, level by level.
  while ((limit == 0 || bought < limit) && TrackLevel(track, id) < TrackMaxLevel(track, id) &&
         Money() >= TrackPrice(track, id)) {
    Buy(track, id);
    ++bought;
  }
  return bought;
}

// Prices are multiplied in place, so they must still be the base prices on entry. A base of 100
// with factor 1.5 at level 3 becomes 100 x 3.375 = 337.5. The levels are taken over whole first,
// so RestoredEntry already sees the full list.
void UpgradeShop::Restore(int track, const Levels& levels) {
  Bind();
  TrackFields t = Track(track);
  t.levels = levels;
  for (int32_t k = 0; k < kEntryCount; ++k) {
    size_t i = size_t(k);
    // The power in single precision, as the stored prices were made, then widened.
    t.prices[i] *= double(std::pow(t.factors[i], float(t.levels[i])));
    RefreshTrack(track, k);
    RestoredEntry(track, k);
  }
  TrackDrawn(track);
  Restored(track);
}

void UpgradeShop::ResetUpgrades() {
  Bind();
  // All tracks are put back before the first is drawn, so a TrackDrawn hook never meets old
  // numbers in another track.
  for (int track = 0; track < kTrackCount; ++track) {
    TrackFields t = Track(track);
    t.levels.fill(0);
    t.prices = tables_->basePrices[size_t(track)];
  }
  for (int track = 0; track < kTrackCount; ++track) {
    for (size_t k = 0; k < size_t(kEntryCount); ++k)
      views_[size_t(track)][k].ShowReset(tables_->basePrices[size_t(track)][k], track != 2);
    TrackDrawn(track);
  }
  WasReset();
}

void UpgradeShop::RefreshUpgrades() {
  Bind();
  for (int32_t k = 0; k < kEntryCount; ++k)
    for (int t = 0; t < kTrackCount; ++t) RefreshTrack(t, k);
  // The hook runs after the entry loop, when every entry of its track is up to date.
  for (int t = 0; t < kTrackCount; ++t) TrackDrawn(t);
}

void UpgradeShop::RefreshTrack(int track, int32_t id) {
  TrackFields t = Track(track);
  size_t i = size_t(id);
  UpgradeTrackView& view = views_[size_t(track)][i];
  if (bulkMode_ == BulkMode::One) {
    view.Show(t.levels[i], t.maxLevels[i], t.prices[i], Money());
    return;
  }
  // In a bulk mode the view also gets the planned count and total, worked out from the same money
  // it is shown with.
  BulkPlan plan = PlanBulk(track, id);
  view.ShowBulk(t.levels[i], t.maxLevels[i], t.prices[i], Money(), plan.levels, plan.total);
}

}  // namespace sf
