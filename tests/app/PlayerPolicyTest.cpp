// The scripted player's choices on small staged offers, with no game behind them.
#include <gtest/gtest.h>

#include "app/PlayerPolicy.h"

namespace sf {
namespace {

Purchase Offer(PurchaseKind kind, double price, double gain, int level = 0, int track = 0) {
  Purchase p;
  p.kind = kind;
  p.level = level;
  p.track = track;
  p.price = price;
  p.incomeGain = gain;
  return p;
}

PlayerPolicy Greedy() { return *PlayerPolicy::FromName("greedy"); }

TEST(PlayerPolicy, GreedyTakesTheMostIncomePerDollarAmongTheAffordable) {
  PlayerView v;
  v.money = 100;
  v.offers = {Offer(PurchaseKind::Weapon, 5, 0.05, 0),           // 0.010 per $
              Offer(PurchaseKind::LevelTrack, 8, 0.2, 0, 1),     // 0.025 per $: the best
              Offer(PurchaseKind::LevelTrack, 50, 1.0, 0, 2),    // 0.020 per $
              Offer(PurchaseKind::WeaponTrack, 500, 100, 0, 0)};  // best rate, but too dear
  auto choice = Greedy().Choose(v);
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->kind, PurchaseKind::LevelTrack);
  EXPECT_EQ(choice->track, 1);
}

TEST(PlayerPolicy, NothingIsBoughtThatCannotBePaid) {
  PlayerView v;
  v.money = 4.99;
  v.points = 0;
  v.offers = {Offer(PurchaseKind::Weapon, 5, 1), Offer(PurchaseKind::PrestigeUpgrade, 1, 5)};
  for (const char* name : {"greedy", "idle", "weapons-only", "levels-only"})
    EXPECT_FALSE(PlayerPolicy::FromName(name)->Choose(v)) << name;
  // Exactly the price is enough, as the buttons have it.
  v.money = 5;
  ASSERT_TRUE(Greedy().Choose(v));
  EXPECT_EQ(Greedy().Choose(v)->kind, PurchaseKind::Weapon);
  // Points pay for prestige upgrades only, never for money purchases.
  v.money = 0;
  v.points = 100;
  ASSERT_TRUE(Greedy().Choose(v));
  EXPECT_EQ(Greedy().Choose(v)->kind, PurchaseKind::PrestigeUpgrade);
}

TEST(PlayerPolicy, AFreeKindComesFirstAndEachStyleKeepsToItsPurchases) {
  PlayerView v;
  v.money = 1000;
  v.offers = {Offer(PurchaseKind::Weapon, 5, 10), Offer(PurchaseKind::LevelTrack, 5, 5),
              Offer(PurchaseKind::LevelKind, 0, 0.1, 1)};
  EXPECT_EQ(Greedy().Choose(v)->kind, PurchaseKind::LevelKind);
  v.offers.pop_back();
  EXPECT_EQ(PlayerPolicy::FromName("weapons-only")->Choose(v)->kind, PurchaseKind::Weapon);
  EXPECT_EQ(PlayerPolicy::FromName("levels-only")->Choose(v)->kind, PurchaseKind::LevelTrack);
  // A purchase estimated to add nothing is not worth its price.
  v.offers = {Offer(PurchaseKind::WeaponTrack, 5, 0)};
  EXPECT_FALSE(Greedy().Choose(v));
}

TEST(PlayerPolicy, PrestigesAtItsThreshold) {
  struct Case {
    double factor, total, gain;
    bool wants;
  } cases[] = {
      {2, 0, 0, false},    // nothing to gain
      {2, 0, 1, false},    // the first point alone does not end the run...
      {2, 0, 2, true},     // ...the gain is weighed against one point held
      {3, 0, 2, false},
      {3, 0, 3, true},
      {2, 1, 1, true},     // 2 = 2 x 1
      {2, 10, 9, false},   // 19 < 2 x 10
      {2, 10, 10, true},   // 20 = 2 x 10
      {3, 10, 19, false},  // 29 < 3 x 10
      {3, 10, 20, true},
  };
  for (const Case& c : cases) {
    PlayerView v;
    v.pointsTotal = c.total;
    v.prestigeGain = c.gain;
    EXPECT_EQ(PlayerPolicy::FromName("greedy", c.factor)->WantsPrestige(v), c.wants)
        << "factor " << c.factor << " total " << c.total << " gain " << c.gain;
  }
}

TEST(PlayerPolicy, NamesAndPaces) {
  EXPECT_FALSE(PlayerPolicy::FromName("lazy"));
  EXPECT_FALSE(PlayerPolicy::FromName("greedy", 1));  // a factor of 1 would reset forever
  EXPECT_EQ(PlayerPolicy::FromName("idle")->DecisionInterval(), 600);
  EXPECT_LE(Greedy().DecisionInterval(), 10);
}

}  // namespace
}  // namespace sf
