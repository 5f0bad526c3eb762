// The upgrade menus' x1 / x10 / Max choice. A bulk purchase must be nothing but
// repeated single purchases: the same money, levels, prices, effects and texts as
// tapping the single buy button while it stays enabled, stopping at the track's
// maximum and at the money.
#include <gtest/gtest.h>

#include <string>

#include "progression/BulkPurchase.h"
#include "progression/ShopFixture.h"

using namespace sf;
using sf::test::ShopWorld;

namespace {

constexpr int kLaser = 0, kCannon = 5;

/// Everything a player could see of one shop after the purchases.
struct Seen {
  double money;
  std::vector<int32_t> levels;
  std::vector<double> prices;
  std::vector<std::string> texts;
  bool operator==(const Seen&) const = default;
};

Seen Look(ShopWorld& w, bool weapons) {
  Seen s{w.money().GetMoneyAmount(), {}, {}, {}};
  UpgradeShop& shop = weapons ? static_cast<UpgradeShop&>(w.weapons()) : w.levels();
  for (int t = 0; t < 3; ++t)
    for (int id = 0; id < 18; ++id) {
      s.levels.push_back(shop.TrackLevel(t, id));
      s.prices.push_back(shop.TrackPrice(t, id));
      if (weapons) s.texts.push_back(w.WeaponCost(id, t + 1));
      else s.texts.push_back(w.LevelCost(id, t + 1) + "|" + w.LevelText(id, t + 1));
    }
  if (weapons) s.texts.push_back(w.Text("Shop/W0/DPS"));
  return s;
}

void Tap(UpgradeShop& shop, int track, int id) {
  if (track == 1) shop.BuyUpgrade1(id);
  if (track == 2) shop.BuyUpgrade2(id);
  if (track == 3) shop.BuyUpgrade3(id);
}

}  // namespace

TEST(BulkPurchase, EqualsTheSameNumberOfSinglePurchases) {
  struct Case {
    const char* what;
    bool weapons;
    int id, track;
    double money;
    BulkMode mode;
  };
  const Case cases[] = {
      {"max stops at the money", true, kLaser, 1, 20000, BulkMode::Max},
      {"max stops at the maximum", true, kCannon, 3, 1e15, BulkMode::Max},
      {"ten with money for more", true, kLaser, 2, 1e12, BulkMode::Ten},
      {"ten with money for fewer", true, kLaser, 1, 1000, BulkMode::Ten},
      {"level track, max", false, 3, 1, 1e9, BulkMode::Max},
      {"level track, ten", false, 0, 2, 1e9, BulkMode::Ten},
      {"not even one level", true, kLaser, 1, 4, BulkMode::Max},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShopWorld bulk, single;
    for (ShopWorld* w : {&bulk, &single}) w->Afford(c.money);
    UpgradeShop& b = c.weapons ? static_cast<UpgradeShop&>(bulk.weapons()) : bulk.levels();
    UpgradeShop& s = c.weapons ? static_cast<UpgradeShop&>(single.weapons()) : single.levels();
    b.SetBulkMode(int32_t(c.mode));
    BulkPlan plan = b.PlanBulk(c.track - 1, c.id);
    double before = bulk.money().GetMoneyAmount();
    Tap(b, c.track, c.id);
    EXPECT_EQ(before - bulk.money().GetMoneyAmount(), plan.total);
    EXPECT_EQ(b.TrackLevel(c.track - 1, c.id), plan.levels);

    // The player taps x1 as long as the button lets them, up to the same count.
    int taps = 0;
    auto buyable = [&] {
      return c.weapons ? single.WeaponBuyable(c.id, c.track) : single.LevelBuyable(c.id, c.track);
    };
    int limit = c.mode == BulkMode::Ten ? 10 : 1 << 20;
    while (taps < limit && buyable()) {
      Tap(s, c.track, c.id);
      ++taps;
    }
    EXPECT_EQ(taps, plan.levels);
    b.SetBulkMode(int32_t(BulkMode::One));  // the same labels' form for the comparison
    EXPECT_EQ(Look(bulk, c.weapons), Look(single, c.weapons));
  }
}

TEST(BulkPurchase, TheButtonShowsTheTotalAndTheCount) {
  ShopWorld w;
  w.Afford(1100);  // laser damage: 5, 70 and 980 are covered, 13,720 is not
  w.weapons().SetBulkMode(int32_t(BulkMode::Max));
  EXPECT_EQ(w.WeaponCost(kLaser, 1), "1.06K x3");
  EXPECT_TRUE(w.WeaponBuyable(kLaser, 1));
  w.weapons().SetBulkMode(int32_t(BulkMode::Ten));
  EXPECT_EQ(w.WeaponCost(kLaser, 1), "1.06K x3");
  w.Afford(3);
  w.money().AddMoney(0, true);  // any change of money redraws the totals
  EXPECT_EQ(w.WeaponCost(kLaser, 1), "5");
  EXPECT_FALSE(w.WeaponBuyable(kLaser, 1));
  w.weapons().SetBulkMode(int32_t(BulkMode::One));
  EXPECT_EQ(w.WeaponCost(kLaser, 1), "5");
  // Values that are no mode change nothing.
  w.weapons().SetBulkMode(7);
  EXPECT_EQ(w.weapons().GetBulkMode(), BulkMode::One);
}

TEST(BulkPurchase, PlanWalksPricesAsSinglePurchasesDo) {
  BulkPlan p = PlanBulkPurchase(0, 3, 10, 2.5f, 1e9, 0);
  EXPECT_EQ(p.levels, 3);
  EXPECT_EQ(p.total, 10 + 25 + 62.5);
  EXPECT_EQ(PlanBulkPurchase(0, 10, 10, 2, 69.99, 0).levels, 2);  // 10 + 20 + 40 > 69.99
  EXPECT_EQ(PlanBulkPurchase(0, 10, 10, 2, 70, 0).levels, 3);
  EXPECT_EQ(PlanBulkPurchase(0, 100, 1, 1, 1e9, 10).levels, 10);
  EXPECT_EQ(PlanBulkPurchase(5, 5, 1, 1, 1e9, 0).levels, 0);
}
