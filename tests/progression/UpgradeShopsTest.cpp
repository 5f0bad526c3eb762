/*
 * Runs the weapon and level upgrade shops inside a ShopWorld and checks price texts, bars, buttons
 * and descriptions against the stored levels and the values purchases push into scoring, ball
 * drops and finishes. A test sets the balance with Afford, buys, restores or resets levels, then
 * reads the result back through the world. Money changes matter as much as purchases, since they
 * too refresh prices and buttons, while a reset shows a state of its own until the next change.
 * The last test leaves ShopWorld aside and loads small malformed scenes to check the loader's
 * message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/FieldReader.h"
#include "progression/ShopFixture.h"

using namespace sf;
using sf::test::ShopWorld;

namespace {

// Kind ids: they index the per-kind arrays such as GetUpgrade1() and form the number in text
// paths, so the Spikes' estimate is at "Shop/W7/DPS".
constexpr int kLaser = 0, kGun = 2, kCannon = 5, kPoison = 8, kSpikes = 7;

/// Buys `times` levels of a weapon track and returns what each purchase took.
std::vector<double> BuyWeapon(ShopWorld& w, int id, int track, int times) {
  // Each entry is the drop in the balance, not the displayed price, so a call that takes no money
  // records 0. A track outside 1 to 3 buys nothing and gives only zeros.
  std::vector<double> spent;
  for (int i = 0; i < times; ++i) {
    double before = w.money().GetMoneyAmount();
    if (track == 1) w.weapons().BuyUpgrade1(id);
    if (track == 2) w.weapons().BuyUpgrade2(id);
    if (track == 3) w.weapons().BuyUpgrade3(id);
    spent.push_back(before - w.money().GetMoneyAmount());
  }
  return spent;
}

// Same measurement as BuyWeapon, but `id` is a level index here, not a weapon kind.
std::vector<double> BuyLevel(ShopWorld& w, int id, int track, int times) {
  std::vector<double> spent;
  for (int i = 0; i < times; ++i) {
    double before = w.money().GetMoneyAmount();
    if (track == 1) w.levels().BuyUpgrade1(id);
    if (track == 2) w.levels().BuyUpgrade2(id);
    if (track == 3) w.levels().BuyUpgrade3(id);
    spent.push_back(before - w.money().GetMoneyAmount());
  }
  return spent;
}

}  // namespace

TEST(WeaponUpgradeShop, LaserDamageTrackCostsGrowFourteenfold) {
  ShopWorld w;
  w.Afford(1e6);
  EXPECT_EQ(w.WeaponCost(kLaser, 1), "5");
  // Each price is the last one times 14: 5, 70, 980, 13720. The fifth would be 13720 x 14 =
  // 192080, shown below as 192.08K, and four levels fill 0.4 of the bar, so the track has ten.
  EXPECT_EQ(BuyWeapon(w, kLaser, 1, 4), (std::vector<double>{5, 70, 980, 13720}));
  EXPECT_EQ(w.weapons().GetUpgrade1()[kLaser], 4);
  EXPECT_EQ(w.WeaponCost(kLaser, 1), "192.08K");
  EXPECT_FLOAT_EQ(w.WeaponBar(kLaser, 1), 0.4f);
  // Another kind's track is untouched.
  EXPECT_EQ(w.WeaponCost(kGun, 1), "8");
}

TEST(WeaponUpgradeShop, CannonSpeedTrackMaxesAfterSeventeenPurchases) {
  ShopWorld w;
  // Seventeen purchases from 2 upwards by a factor of 5 add up to (5^17 - 1) / 2, about 381
  // billion, so the money never runs out before the track does.
  w.Afford(1e13);
  BuyWeapon(w, kCannon, 3, 16);
  EXPECT_EQ(w.WeaponCost(kCannon, 3), "305.18B");  // 2 x 5^16
  EXPECT_TRUE(w.WeaponBuyable(kCannon, 3));
  // Exact comparison holds because the balance and the price are whole numbers below 2^53, which a
  // double stores without rounding.
  EXPECT_EQ(BuyWeapon(w, kCannon, 3, 1)[0], 2 * std::pow(5.0, 16));
  EXPECT_EQ(w.WeaponCost(kCannon, 3), "Maxed");
  EXPECT_FALSE(w.WeaponBuyable(kCannon, 3));
  EXPECT_FLOAT_EQ(w.WeaponBar(kCannon, 3), 1.0f);
  // Money coming in leaves a maxed track maxed.
  w.money().AddMoney(1e13, true);
  EXPECT_FALSE(w.WeaponBuyable(kCannon, 3));
  EXPECT_EQ(w.WeaponCost(kCannon, 3), "Maxed");
}

TEST(WeaponUpgradeShop, ButtonsFollowTheMoneyWithoutAPurchase) {
  ShopWorld w;
  w.weapons().ResetUpgrades();
  // One cent short of the Laser's first price; the next deposit brings it to 5, and the button
  // must react though nothing was bought.
  w.Afford(4.99);
  EXPECT_FALSE(w.WeaponBuyable(kLaser, 1));  // 5
  w.money().AddMoney(0.01, true);
  EXPECT_TRUE(w.WeaponBuyable(kLaser, 1));
  EXPECT_FALSE(w.WeaponBuyable(kGun, 1));  // 8
  // Leaves 4, under the Laser's 5 but equal to the Gun's third-track price: a balance that just
  // matches the price is enough.
  w.money().SpendMoney(1);
  EXPECT_FALSE(w.WeaponBuyable(kLaser, 1));
  EXPECT_TRUE(w.WeaponBuyable(kGun, 3));  // 4
}

TEST(WeaponUpgradeShop, RestoredLevelsPriceAsBaseTimesFactorToTheLevel) {
  ShopWorld w;
  w.Afford(0);
  WeaponUpgrades::Levels stored{};
  stored[kLaser] = 3;
  stored[kCannon] = 17;
  // Restoring computes the price from the level rather than by repeated buying: 5 x 14^3 = 13720.
  // It works with a balance of 0, as no purchase is involved.
  w.weapons().SetUpgrade1(stored);
  EXPECT_EQ(w.weapons().upgrade1Prices[kLaser], 13720.0);
  EXPECT_EQ(w.WeaponCost(kLaser, 1), "13.72K");
  EXPECT_EQ(w.weapons().GetUpgrade1()[kLaser], 3);
  EXPECT_FLOAT_EQ(w.WeaponBar(kLaser, 1), 0.3f);
  // Beyond a track's maximum (the Cannon's track 1 has 6) it reads maxed.
  EXPECT_EQ(w.WeaponCost(kCannon, 1), "Maxed");
  EXPECT_EQ(w.WeaponCost(kGun, 1), "8");
}

TEST(WeaponUpgradeShop, ResetShowsPlainBasePricesUntilTheMoneyNextChanges) {
  ShopWorld w;
  w.Afford(1e7);
  BuyWeapon(w, kLaser, 3, 2);
  w.weapons().IncreaseDamage(kLaser, 42);
  w.weapons().ResetUpgrades();
  // After a reset the price is the plain number, without the K form, and this track's button is
  // off until a money change refreshes it. Track 1's button stays on, so a reset does not turn off
  // the whole shop.
  EXPECT_EQ(w.WeaponCost(kLaser, 3), "1000");
  EXPECT_FALSE(w.WeaponBuyable(kLaser, 3));
  EXPECT_TRUE(w.WeaponBuyable(kLaser, 1));
  EXPECT_FLOAT_EQ(w.WeaponBar(kLaser, 3), 0.0f);
  EXPECT_EQ(w.weapons().GetUpgrade3()[kLaser], 0);
  EXPECT_EQ(w.weapons().GetDamage()[kLaser], 0.0);
  EXPECT_EQ(w.Text("Shop/W0/Damage"), "Total damage dealt: 0");
  // Any deposit triggers the refresh; it puts the price back in its short form and judges the
  // button by the balance again.
  w.money().AddMoney(1, true);
  EXPECT_EQ(w.WeaponCost(kLaser, 3), "1.00K");
  EXPECT_TRUE(w.WeaponBuyable(kLaser, 3));
}

// The views skip a refresh that would show what they already show; a reset in between
// must not be mistaken for that.
TEST(WeaponUpgradeShop, TheRefreshAfterAResetRedrawsWhenLevelPriceAndMoneyAreAsBefore) {
  ShopWorld w;
  w.weapons().ResetUpgrades();
  w.Afford(1e7);
  EXPECT_EQ(w.WeaponCost(kLaser, 3), "1.00K");
  EXPECT_TRUE(w.WeaponBuyable(kLaser, 3));
  w.weapons().ResetUpgrades();
  EXPECT_EQ(w.WeaponCost(kLaser, 3), "1000");
  EXPECT_FALSE(w.WeaponBuyable(kLaser, 3));
  // Adding nothing still triggers a refresh. Level, price and balance are then the same as at the
  // last refresh before the reset, so a view that compared only those would skip the redraw and
  // keep "1000" and the disabled button.
  w.money().AddMoney(0, false);
  EXPECT_EQ(w.WeaponCost(kLaser, 3), "1.00K");
  EXPECT_TRUE(w.WeaponBuyable(kLaser, 3));
  EXPECT_FLOAT_EQ(w.WeaponBar(kLaser, 3), 0.0f);
}

TEST(WeaponUpgradeShop, EstimatesFollowTheLevels) {
  GameSettings s;
  s.laserDPS = 10;
  s.poisonDPS = 2;
  s.spikesCount = 3;
  s.spikesDamage = 4;
  s.spikesReload = 2;
  // The world takes the settings at construction, so they are filled in first.
  ShopWorld w(s);
  w.Afford(1e9);
  w.weapons().ResetUpgrades();
  EXPECT_EQ(w.Text("Shop/W0/DPS"), "Estimated DPS: 10.00");
  // One level of track 1 adds 5% (10 to 10.5); the level of track 3 bought next doubles that to
  // 21.
  BuyWeapon(w, kLaser, 1, 1);
  EXPECT_EQ(w.Text("Shop/W0/DPS"), "Estimated DPS: 10.50");
  BuyWeapon(w, kLaser, 3, 1);
  EXPECT_EQ(w.Text("Shop/W0/DPS"), "Estimated DPS: 21.00");
  // Poison: no placed weapon to reach, the estimate moves with track 1 but not track 2.
  EXPECT_EQ(w.Text("Shop/W8/DPS"), "Estimated DPS: 8.00");
  BuyWeapon(w, kPoison, 2, 1);
  EXPECT_EQ(w.Text("Shop/W8/DPS"), "Estimated DPS: 8.00");
  BuyWeapon(w, kPoison, 1, 1);
  EXPECT_EQ(w.Text("Shop/W8/DPS"), "Estimated DPS: 12.00");
  // Spikes with 3 spikes: (3 + 0) / 2 = 1 per side, then (3 + 1) / 2 = 2.
  EXPECT_EQ(w.Text("Shop/W7/DPS"), "Estimated DPS: 2.00");
  // With damage 4 and reload 2, one spike per side gives 4 x 1 / 2 = 2 and two give 4 x 2 / 2 = 4.
  // The halving is in whole numbers, so the third spike added nothing until a fourth made the
  // pair.
  BuyWeapon(w, kSpikes, 2, 1);
  EXPECT_EQ(w.Text("Shop/W7/DPS"), "Estimated DPS: 4.00");
}

// The estimate is a single-precision figure and reads as its own shortest digits do:
// 64.575 (stored as 64.5749969...) reads 64.58. These are the Sniper's level
// combinations under the shipped damage and reload where the stored binary value
// would round the other way.
TEST(WeaponUpgradeShop, SniperEstimatesRoundTheirShortestDigitsHalfUp) {
  GameSettings s;
  s.sniperDamage = 40;
  s.sniperReload = 3;
  struct Case { int damage, reload, crit; const char* text; };
  const Case cases[] = {{1, 5, 1, "64.58"}, {1, 5, 3, "70.73"}, {3, 5, 1, "67.73"},
                        {7, 5, 3, "81.08"}, {11, 5, 1, "80.33"}, {11, 5, 3, "87.98"}};
  constexpr int kSniper = 11;
  for (const Case& c : cases) {
    // A fresh world for each case makes the numbers in the table absolute levels, not additions to
    // the previous case.
    ShopWorld w(s);
    w.Afford(1e15);
    w.weapons().ResetUpgrades();
    BuyWeapon(w, kSniper, 1, c.damage);
    BuyWeapon(w, kSniper, 2, c.reload);
    BuyWeapon(w, kSniper, 3, c.crit);
    EXPECT_EQ(w.Text("Shop/W11/DPS"), std::string("Estimated DPS: ") + c.text)
        << "damage " << c.damage << ", reload " << c.reload << ", crit " << c.crit;
  }
}

TEST(WeaponUpgradeShop, BuyButtonsCallTheirOwnShopOnly) {
  ShopWorld w;
  w.Afford(100);
  w.WeaponButton(kGun, 2).Click();
  EXPECT_EQ(w.weapons().GetUpgrade2()[kGun], 1);
  // Index 2 is the Gun in one shop and a level in the other, so a click wired to the wrong shop
  // would show up in this same slot.
  EXPECT_EQ(w.levels().GetUpgrade2()[kGun], 0);
  w.LevelButton(3, 1).Click();
  EXPECT_EQ(w.levels().GetUpgrade1()[3], 1);
  EXPECT_EQ(w.weapons().GetUpgrade1()[3], 0);
  // The Gun's second track took 10 and the level's first track 5.
  EXPECT_DOUBLE_EQ(w.money().GetMoneyAmount(), 100 - 10 - 5);
}

TEST(LevelUpgradeShop, BallValueTrackSpendsFourfoldAndDescribesTheNextLevel) {
  ShopWorld w;
  w.levels().ResetUpgrades();
  EXPECT_EQ(w.LevelText(4, 1), "Base ball cost: (1 -> 2)");
  EXPECT_EQ(w.LevelText(4, 2), "Time between ball drops: (10s -> 9.5s)");
  EXPECT_EQ(w.LevelText(4, 3), "Increase finish value: (1x -> 1.5x)");
  w.Afford(1000);
  // Prices grow by 4: 5, 20, 80, then 5 x 4^3 = 320. Each purchase adds 1 to the level's
  // multiplier, so three take it from 1 to 4, and the text offers 5 next.
  EXPECT_EQ(BuyLevel(w, 4, 1, 3), (std::vector<double>{5, 20, 80}));
  EXPECT_EQ(w.LevelText(4, 1), "Base ball cost: (4 -> 5)");
  EXPECT_EQ(w.LevelCost(4, 1), "320");
  EXPECT_FLOAT_EQ(w.scoring().levelMuls[4], 4.0f);
  EXPECT_FLOAT_EQ(w.scoring().levelMuls[5], 1.0f);
  EXPECT_EQ(w.LevelText(5, 1), "Base ball cost: (1 -> 2)");
}

TEST(LevelUpgradeShop, DropTrackMaxesAtSixteenAndShowsItsTitle) {
  ShopWorld w;
  w.Afford(1e13);
  // Each level takes half a second off the ten between drops: 15 x 0.5 = 7.5 leaves 2.5s, and the
  // sixteenth reaches 2s. levelSpeedUps holds the seconds taken off, not the interval.
  BuyLevel(w, 0, 2, 15);
  EXPECT_EQ(w.LevelText(0, 2), "Time between ball drops: (2.5s -> 2s)");
  EXPECT_FLOAT_EQ(w.balls().levelSpeedUps[0], 7.5f);
  BuyLevel(w, 0, 2, 1);
  // At the maximum there is no next level to describe, so the bracketed "now -> next" part goes
  // and the title stays.
  EXPECT_EQ(w.LevelText(0, 2), "Time between ball drops");
  EXPECT_EQ(w.LevelCost(0, 2), "Maxed");
  EXPECT_FALSE(w.LevelBuyable(0, 2));
}

TEST(LevelUpgradeShop, BallValueTrackPriceBeforeItsLastPurchase) {
  ShopWorld w;
  w.Afford(1e13);
  // Leaves one purchase to go on a track of nineteen levels; 5 x 4^18 is 343,597,383,680, hence
  // 343.60B.
  BuyLevel(w, 2, 1, 18);
  EXPECT_EQ(w.LevelCost(2, 1), "343.60B");  // 5 x 4^18
  BuyLevel(w, 2, 1, 1);
  EXPECT_EQ(w.LevelCost(2, 1), "Maxed");
  EXPECT_EQ(w.LevelText(2, 1), "Base ball cost");
}

TEST(LevelUpgradeShop, FinishTrackRewritesEveryFinishFromTheWholeList) {
  ShopWorld w;
  w.Afford(1000);
  BuyLevel(w, 1, 3, 2);
  BuyLevel(w, 0, 3, 1);
  // Finish multipliers are indexed by level, and each finish carries the whole list, so both
  // finishes must show the two levels bought for level 1 (1 + 2 x 0.5 = 2) and the one for level 0
  // (1.5). Level 2 keeps 1.
  for (const char* level : {"LevelPochinko", "LevelFunnel"}) {
    EXPECT_FLOAT_EQ(w.finish(level).defaultMultipliers[0], 1.5f) << level;
    EXPECT_FLOAT_EQ(w.finish(level).defaultMultipliers[1], 2.0f) << level;
    EXPECT_FLOAT_EQ(w.finish(level).defaultMultipliers[2], 1.0f) << level;
  }
  EXPECT_EQ(w.LevelText(1, 3), "Increase finish value: (2x -> 2.5x)");
  w.levels().ResetUpgrades();
  EXPECT_FLOAT_EQ(w.finish("LevelFunnel").defaultMultipliers[1], 1.0f);
  EXPECT_EQ(w.LevelText(1, 3), "Increase finish value: (1x -> 1.5x)");
  EXPECT_EQ(w.LevelCost(1, 3), "15");
  // The purchases took 15 + 60 + 15 = 90 of the 1000. As in the weapon shop, the reset turns the
  // third track's button off and leaves the first one's on.
  EXPECT_FALSE(w.LevelBuyable(1, 3));
  EXPECT_TRUE(w.LevelBuyable(1, 1));
}

TEST(LevelUpgradeShop, RestoresRebuildPricesAndEffectsOnce) {
  ShopWorld w;
  w.Afford(0);
  LevelUpgrades::Levels stored{};
  stored[6] = 3;
  // Each setter restores one track and its effect. Level 3 means 3 x 0.5 = 1.5 seconds off the
  // drops here, a ball multiplier of 1 + 3 = 4 and a finish multiplier of 1 + 3 x 0.5 = 2.5 below.
  w.levels().SetUpgrade2(stored);
  EXPECT_EQ(w.LevelCost(6, 2), "1.00K");  // 8 x 5^3
  EXPECT_EQ(w.LevelText(6, 2), "Time between ball drops: (8.5s -> 8s)");
  EXPECT_FLOAT_EQ(w.balls().levelSpeedUps[6], 1.5f);
  w.levels().SetUpgrade1(stored);
  EXPECT_FLOAT_EQ(w.scoring().levelMuls[6], 4.0f);
  w.levels().SetUpgrade3(stored);
  EXPECT_FLOAT_EQ(w.finish("LevelPochinko").defaultMultipliers[6], 2.5f);
  EXPECT_EQ(w.LevelCost(6, 3), "960");  // 15 x 4^3
}


// Both shops read their track controls the same way, each with its own lists beside;
// a list that does not hold one control per entry fails the load and says what an
// entry is.
TEST(UpgradeShops, WantOneControlPerEntry) {
  struct Case {
    const char* type;
    const char* field;
    const char* expected;
  };
  const Case cases[] = {
      {"WeaponUpgrades", "upgrade2Costs", "one control per weapon kind (18)"},
      {"WeaponUpgrades", "weaponDPSTexts", "one control per weapon kind (18)"},
      {"LevelUpgrades", "upgrade1Buttons", "one control per level (18)"},
      {"LevelUpgrades", "upgrade3Descriptions", "one control per level (18)"},
  };
  ComponentRegistry registry;
  GameSession::RegisterAll(registry);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "." + c.field);
    Engine engine;
    // Two references where eighteen are due. Both name an object that is in the scene, so the
    // count is what is left to object to.
    nlohmann::json shop = {{"type", c.type}, {c.field, {"A", "A"}}};
    nlohmann::json scene = {{"objects", {{{"name", "A"}}, {{"name", "UISystem"}, {"components", {shop}}}}}};
    try {
      SceneLoader(engine, registry).LoadJson(scene, "shop.json");
      // FAIL() returns from the test, so a shop that loads ends the run before the remaining
      // cases.
      FAIL() << "loaded a shop with two controls in " << c.field;
    } catch (const LoadError& err) {
      EXPECT_NE(std::string(err.what()).find(c.expected), std::string::npos) << err.what();
    }
  }
}
