// The seven prestige upgrades: prices, descriptions, buttons and effects, on the
// shipped screen.
#include <gtest/gtest.h>

#include <cmath>

#include "core/BallScoring.h"
#include "core/BallSystem.h"
#include "core/Catalogue.h"
#include "core/GameSettings.h"
#include "core/MoneySystem.h"
#include "persistence/OfflineIncome.h"
#include "platform/ui/ProgressBar.h"
#include "progression/PrestigeSystem.h"
#include "progression/PrestigeUpgrades.h"
#include "progression/ShippedGame.h"

namespace sf {
namespace {

// Checks the prestige shop on a running shipped scene, buying through the real buttons and reading
// back prices, texts, progress bars and the components the upgrades change. The fixture builds a
// fresh game for each of its tests, hands it points and then clicks cards. Cards are numbered from
// 1 in scene paths, while the cost, level, maximum and description calls count from 0, so card 3
// is index 2. Purchases and restored levels are tested separately, since a restore sets a level
// without spending points.
std::string Card(int upgrade, const std::string& part) {
  return "PrestigeShop/Upgrade" + std::to_string(upgrade) + "/" + part;
}

class PrestigeUpgradeShop : public ::testing::Test {
 protected:
  test::ShippedGame game;
  PrestigeSystem& points() { return game.Get<PrestigeSystem>("UISystem"); }
  PrestigeUpgrades& upgrades() { return game.Get<PrestigeUpgrades>("UISystem"); }
  // Call this before Buy: a new game has no points, so its buy buttons start closed.
  void GivePoints(double p) { points().SetPrestigeValues(p, p, 0, 100, 0); }
  void Buy(int upgrade) { game.Click(Card(upgrade, "Buy")); }

  /// Kinds the selection screen lets the player choose, and level buttons open.
  int OfferedKinds() {
    // Enabled returns a bool, which adds 1 for an open kind and 0 for a closed one.
    int n = 0;
    for (int id = 0; id < kWeaponCount; ++id) n += game.Enabled("WeaponSelection/Kind" + std::to_string(id));
    return n;
  }
  // Checks the levels above the limit as well, so opening one too many fails too. An open level
  // shows its picture and hides its lock; a closed one does the reverse.
  void ExpectLevelsOpenUpTo(int last) {
    for (int l = 0; l < kLevelCount; ++l) {
      SCOPED_TRACE("level button " + std::to_string(l));
      std::string button = "LevelRow/Content/Level" + std::to_string(l);
      EXPECT_EQ(game.Enabled(button), l <= last);
      EXPECT_EQ(game.At(button + "/Picture").ActiveSelf(), l <= last) << "its live picture";
      EXPECT_EQ(game.At(button + "/Lock").ActiveSelf(), l > last);
    }
  }
};

TEST_F(PrestigeUpgradeShop, ANewGameShowsEveryFirstPriceAndEveryButtonClosed) {
  for (int u = 1; u <= 7; ++u) {
    SCOPED_TRACE(u);
    // The first cost as a whole number of points.
    EXPECT_EQ(game.Text(Card(u, "Buy/BuyButtonText")), std::to_string(int64_t(kPrestigeTable[size_t(u - 1)].baseCost)));
    EXPECT_FALSE(game.Enabled(Card(u, "Buy")));
    EXPECT_EQ(game.Get<ProgressBar>(Card(u, "Progress")).Fraction(), 0);
  }
  EXPECT_EQ(game.Text(Card(7, "Description")), "More money after reset (10 -> 1000)");
  ExpectLevelsOpenUpTo(0);
}

TEST(PrestigeUpgradeTexts, DescribeTheNextLevelAndShowTheTitleAloneAtTheMaximum) {
  struct Case {
    // The id counts from 0, so id 6 is the text on card 7.
    int id, level;
    const char* text;
  };
  // Multipliers are rounded to one decimal: at level 3, 1.5^3 = 3.375 reads 3.4x and 1.5^4 =
  // 5.0625 reads 5.1x. In the money texts the second amount keeps the unit of the first, hence
  // 100K -> 10000K rather than 10M. Index 0 has an empty description.
  const Case cases[] = {
      {6, 0, "More money after reset (10 -> 1000)"},     {6, 1, "More money after reset (1K -> 100K)"},
      {6, 2, "More money after reset (100K -> 10000K)"}, {6, 3, "More money after reset (10M -> 1000M)"},
      {6, 4, "More money after reset (1B -> 100B)"},     {6, 5, "More money after reset (100B -> 10000B)"},
      {6, 6, "More money after reset"},
      {1, 0, "Ball cost multiplier (1.0x -> 1.5x)"},     {1, 3, "Ball cost multiplier (3.4x -> 5.1x)"},
      {1, 20, "Ball cost multiplier"},
      {2, 0, "Ball drop rate (1x -> 0.9x)"},             {2, 3, "Ball drop rate (0.7x -> 0.6x)"},
      {2, 4, "Ball drop rate (0.6x -> 0.5x)"},           {2, 5, "Ball drop rate"},
      {3, 0, "Increase finish multiplier (1x -> 1.5x)"}, {3, 1, "Increase finish multiplier (1.5x -> 2x)"},
      {4, 0, "Max offline income time (2hr -> 3hr)"},    {4, 3, "Max offline income time (5hr -> 6hr)"},
      {5, 0, "Increase golden ball chance (0% -> 1%)"},  {5, 14, "Increase golden ball chance (14% -> 15%)"},
      {5, 15, "Increase golden ball chance"},
      {0, 3, ""}};
  for (const Case& c : cases) EXPECT_EQ(PrestigeUpgrades::DescriptionText(c.id, c.level), c.text) << c.id << " " << c.level;
}

TEST_F(PrestigeUpgradeShop, UpgradeOneCostsFivefoldAndOpensALevelAndAKindWithEachLevel) {
  // The 156 points pay for exactly four levels, so the balance must end at 0 and the fifth level,
  // at 625, must stay closed.
  GivePoints(1 + 5 + 25 + 125);
  const double costs[] = {1, 5, 25, 125};
  for (int level = 1; level <= 4; ++level) {
    SCOPED_TRACE(level);
    // Read before the click, because buying moves the cost on to the next level.
    ASSERT_EQ(upgrades().GetUpgradeCost(0), costs[level - 1]);
    ASSERT_TRUE(game.Enabled(Card(1, "Buy")));
    Buy(1);
    EXPECT_EQ(upgrades().GetUpgradeLevel(0), level);
    // The first kind is offered at level 0, so each count is one more than the upgrade's level.
    EXPECT_EQ(OfferedKinds(), level + 1);
    ExpectLevelsOpenUpTo(level);
  }
  EXPECT_EQ(game.Text("WeaponSelection/Kind1/WeaponText"), "Gas");
  EXPECT_EQ(points().GetPrestigeCurrent(), 0);
  EXPECT_EQ(game.Text(Card(1, "Buy/BuyButtonText")), "625");
  EXPECT_FALSE(game.Enabled(Card(1, "Buy")));
}

TEST_F(PrestigeUpgradeShop, ARestoredUpgradeOneOpensEveryLevelUpToItsLevel) {
  for (int level : {0, 2, 5}) {
    SCOPED_TRACE(level);
    // A new game for each level keeps what an earlier restore opened from hiding a level that the
    // next one fails to open.
    test::ShippedGame fresh;
    fresh.Get<PrestigeUpgrades>("UISystem").SetUpgrade1(level);
    int offered = 0;
    for (int id = 0; id < kWeaponCount; ++id) offered += fresh.Enabled("WeaponSelection/Kind" + std::to_string(id));
    EXPECT_EQ(offered, level + 1);
    for (int l = 0; l < kLevelCount; ++l)
      EXPECT_EQ(fresh.Enabled("LevelRow/Content/Level" + std::to_string(l)), l <= level) << l;
  }
}

TEST_F(PrestigeUpgradeShop, APurchaseThatLeavesTooFewPointsClosesItsButtonAtOnce) {
  GivePoints(5);
  ASSERT_TRUE(game.Enabled(Card(1, "Buy")));
  ASSERT_TRUE(game.Enabled(Card(2, "Buy")));
  Buy(1);  // 1 point: 4 left, the next level costs 5
  EXPECT_FALSE(game.Enabled(Card(1, "Buy")));
  // Card 2 still costs 1, so the 4 points left keep it open while card 1 closes.
  EXPECT_TRUE(game.Enabled(Card(2, "Buy")));
  EXPECT_EQ(game.Text(Card(1, "Buy/BuyButtonText")), "5");
  // One level bought out of a maximum of 17.
  EXPECT_FLOAT_EQ(game.Get<ProgressBar>(Card(1, "Progress")).Fraction(), 1.0f / 17);
  EXPECT_EQ(game.Text("PrestigeShop/Points/Value"), "4");
  EXPECT_EQ(game.Text("PrestigeBar/PointsButton/Points"), "4");
}

TEST_F(PrestigeUpgradeShop, UpgradeThreeCostsFiftyThenSevenThousandFiveHundredAndMaxesAtFive) {
  // Far more than the five levels cost, so the button closing at the end comes from the maximum
  // and not from a lack of points.
  GivePoints(1e15);
  EXPECT_EQ(upgrades().GetUpgradeCost(2), 50);
  Buy(3);
  EXPECT_EQ(upgrades().GetUpgradeCost(2), 7500);
  EXPECT_EQ(game.Text(Card(3, "Buy/BuyButtonText")), "7.50K");
  for (int i = 0; i < 4; ++i) Buy(3);
  EXPECT_TRUE(upgrades().CheckMaxed(2));
  EXPECT_EQ(game.Text(Card(3, "Description")), "Ball drop rate");
  EXPECT_EQ(game.Text(Card(3, "Buy/BuyButtonText")), "Maxed");
  EXPECT_FALSE(game.Enabled(Card(3, "Buy")));
  EXPECT_EQ(game.Get<ProgressBar>(Card(3, "Progress")).Fraction(), 1);
  // Five steps of 0.1 down from 1. The tolerance allows for rounding, as 0.1 has no exact binary
  // form.
  EXPECT_NEAR(game.Get<BallSystem>("BallSystem").globalMul, 0.5f, 1e-6);
}

TEST_F(PrestigeUpgradeShop, EachPurchaseReachesTheComponentItImproves) {
  GivePoints(1e6);
  // These references are taken once and read again after the prestige reset below, so the reset
  // has to keep the same component objects alive.
  auto& scoring = game.Get<BallScoring>("MoneySystem");
  auto& balls = game.Get<BallSystem>("BallSystem");
  auto& money = game.Get<MoneySystem>("MoneySystem");
  auto& offline = game.Get<OfflineIncome>("UISystem");
  Buy(2);
  EXPECT_EQ(scoring.GetGlobalMul(), 1.5);
  Buy(3);
  EXPECT_FLOAT_EQ(balls.globalMul, 0.9f);
  Buy(5);
  // Hours: the starting 2 plus one for the level bought.
  EXPECT_EQ(offline.GetMaxTime(), 3);
  EXPECT_EQ(game.Text(Card(5, "Description")), "Max offline income time (3hr -> 4hr)");
  Buy(6);
  EXPECT_EQ(balls.goldenChance, 1);
  Buy(7);
  EXPECT_EQ(money.startMoneyMul, 100);
  EXPECT_EQ(game.Text(Card(7, "Description")), "More money after reset (1K -> 100K)");
  // The next run starts with a hundred times the start money.
  game.Click("PrestigeBar/PrestigeButton");
  // The prestige button comes first, then the Normal choice in its window; the new start money is
  // read after both.
  game.Click("PrestigeWindow/Normal");
  EXPECT_EQ(money.GetMoneyAmount(), 100.0 * game.settings().startMoney);
  EXPECT_EQ(scoring.GetGlobalMul(), 1.5) << "a reset keeps the prestige upgrades";
}

TEST_F(PrestigeUpgradeShop, RestoresRebuildPricesInSinglePrecisionAndApplyTheirEffectOnce) {
  // No points are given here: a restore sets the level directly, and 2 + 3 levels gives 5 hours.
  upgrades().SetUpgrade5(3);
  EXPECT_EQ(game.Get<OfflineIncome>("UISystem").GetMaxTime(), 5);
  EXPECT_EQ(game.Text(Card(5, "Description")), "Max offline income time (5hr -> 6hr)");
  // The power is taken in float and widened to double before the multiplication: 14^3 = 2744, so
  // the price is 27440. The comparison is exact, so the order of these conversions matters.
  EXPECT_EQ(upgrades().GetUpgradeCost(4), 10 * double(std::pow(14.0f, 3.0f)));
  upgrades().SetUpgrade7(2);
  // Two levels multiply to 100 * 100 = 10000; applying the effect a second time would overshoot
  // this.
  EXPECT_EQ(game.Get<MoneySystem>("MoneySystem").startMoneyMul, 10000);
  upgrades().SetUpgrade2(2);
  // 1.5 * 1.5 = 2.25, which binary floating point holds exactly, so plain equality works.
  EXPECT_EQ(game.Get<BallScoring>("MoneySystem").GetGlobalMul(), 2.25);
  EXPECT_EQ(game.Text(Card(2, "Buy/BuyButtonText")), "16");
}

}  // namespace
}  // namespace sf
