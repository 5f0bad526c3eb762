// The prestige figures, their labels and the reset, on the shipped screen.
#include <gtest/gtest.h>

#include "ads/AdSystem.h"
#include "core/BallScoring.h"
#include "core/BallSystem.h"
#include "core/GameSettings.h"
#include "core/MoneySystem.h"
#include "progression/LevelSystem.h"
#include "progression/PrestigeSystem.h"
#include "progression/PrestigeUpgrades.h"
#include "progression/ShippedGame.h"
#include "progression/UpgradeSystem.h"
#include "progression/WeaponSelection.h"
#include "progression/WeaponSystem.h"
#include "progression/WeaponUpgrades.h"

namespace sf {
namespace {

// These are scene paths of labels in the shipped screen. The tests read what the player would see
// through them, so renaming an object in the scene breaks the lookups here.
const char* kButtonGain = "PrestigeBar/PrestigeButton/Gain";
const char* kNormal = "PrestigeWindow/Normal/Gain";
const char* kDouble = "PrestigeWindow/Double/Gain";
const char* kMoneyLeft = "PrestigeWindow/MoneyLeft";
const char* kBoost = "PrestigeWindow/Boost";
// The same label as kRule. It carries one of two sentences: the earning rule while a reset would
// credit at least one point, or the amount still to earn while it would credit none.
const char* kNote = "PrestigeWindow/Note";
const char* kPointNote = "One point for every 1000 earned in a run";
const char* kBarPoints = "PrestigeBar/PointsButton/Points";
const char* kShopPoints = "PrestigeShop/Points/Value";
const char* kRule = "PrestigeWindow/Note";

// gtest builds a new fixture object for each test, so every TEST_F here starts from its own new
// game and no points or earnings carry over between tests.
class Prestige : public ::testing::Test {
 protected:
  test::ShippedGame game;
  PrestigeSystem& prestige() { return game.Get<PrestigeSystem>("UISystem"); }
  bool PanelShown() { return game.At("PrestigeWindow").ActiveInHierarchy(); }
  void OpenPanel() { game.Click("PrestigeBar/PrestigeButton"); }
};

// With nothing earned and no points credited, the first point is a full 1000 away, and the boost
// stands at its base of 100 percent.
TEST_F(Prestige, ANewGameShowsNoGainAThousandToGoNoPointsAndTheFullBoost) {
  EXPECT_EQ(game.Text(kButtonGain), "+0");
  EXPECT_EQ(game.Text(kNormal), "Get 0");
  EXPECT_EQ(game.Text(kDouble), "Get 0");
  EXPECT_EQ(game.Text(kMoneyLeft), "Money until next prestige point: 1.00K");
  EXPECT_EQ(game.Text(kBarPoints), "0");
  EXPECT_EQ(game.Text(kShopPoints), "0");
  EXPECT_EQ(game.Text(kBoost), "Prestige ball value boost: 100.0%");
  EXPECT_EQ(game.Text(kRule), "A reset now credits nothing: earn 1.00K more for a point");
  EXPECT_FALSE(PanelShown());
}

// The gain is rounded down to whole thousands: 1999.5 earned gives 1 point, not 2. On reaching a
// full thousand the countdown starts again at 1.00K instead of showing 0.
TEST_F(Prestige, TheGainCountsWholeThousandsEarnedAndTheMoneyLeftCountsDownToTheNext) {
  struct Case {
    double earned;
    double gain;
    const char* button;
    const char* moneyLeft;
    const char* note;  ///< the window says plainly when a reset would credit nothing
  };
  const char* zero = "A reset now credits nothing: earn 750 more for a point";
  // In the 1999.5 row only 0.5 is missing, yet the label reads 1, so it does not claim that
  // nothing is left before the point is earned.
  const Case cases[] = {{250, 0, "+0", "750", zero},           {1000, 1, "+1", "1.00K", kPointNote},
                        {1999.5, 1, "+1", "1", kPointNote},   {2000, 2, "+2", "1.00K", kPointNote},
                        {999999, 999, "+999", "1", kPointNote}, {1e6, 1000, "+1.00K", "1.00K", kPointNote}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.earned);
    // Earnings add up over calls, so each case needs its own game; in a shared one the 1000 row
    // would start from the 250 of the row before.
    test::ShippedGame fresh;
    auto& p = fresh.Get<PrestigeSystem>("UISystem");
    p.AddTotalEarnings(c.earned);
    EXPECT_EQ(p.GetPrestigeGain(), c.gain);
    EXPECT_EQ(fresh.Text(kButtonGain), c.button);
    EXPECT_EQ(fresh.Text(kMoneyLeft), std::string("Money until next prestige point: ") + c.moneyLeft);
    EXPECT_EQ(fresh.Text(kNote), c.note);
  }
}

// The second argument multiplies the gain, but the unit is picked from the gain before
// multiplying. So 600 doubled reads 1200 rather than 1.20K, and 600.00K doubled reads 1200.00K,
// which keeps the two reset buttons easy to compare.
TEST(PrestigeTexts, GainsKeepTheUnitOfThePlainGainAndBoostsTakeTheirUnitBeforePercent) {
  EXPECT_EQ(PrestigeSystem::GainText(600), "600");
  EXPECT_EQ(PrestigeSystem::GainText(600, 2), "1200");
  EXPECT_EQ(PrestigeSystem::GainText(600000), "600.00K");
  EXPECT_EQ(PrestigeSystem::GainText(600000, 2), "1200.00K");
  EXPECT_EQ(PrestigeSystem::GainText(3e10), "30.00B");
  EXPECT_EQ(PrestigeSystem::GainText(3e12, 2), "6.00T");
  EXPECT_EQ(PrestigeSystem::BoostText(100), "100.0%");
  // Ten points at 0.01 each give just under 100.1, because the step is a float widened to double;
  // one decimal place rounds that to 100.1%.
  EXPECT_EQ(PrestigeSystem::BoostText(100 + 10 * double(0.01f)), "100.1%");
  EXPECT_EQ(PrestigeSystem::BoostText(1500), "1.50K%");
  EXPECT_EQ(PrestigeSystem::BoostText(2.5e6), "2.50M%");
  // The earning rule names what the points already credited took from a run.
  EXPECT_EQ(PrestigeSystem::EarningRuleText(0), "One point for every 1000 earned in a run");
  EXPECT_EQ(PrestigeSystem::EarningRuleText(1), "One point per 1000 earned beyond the first 1.00K");
  // Each credited point accounts for 1000 of earnings, so 2500 points give 2,500,000, written
  // 2.50M.
  EXPECT_EQ(PrestigeSystem::EarningRuleText(2500), "One point per 1000 earned beyond the first 2.50M");
}

// Points already credited are taken off the next run's gain. With 10 points credited, 10999 earned
// gives 10 - 10 = 0 and 11000 gives 11 - 10 = 1.
TEST_F(Prestige, APlainResetCreditsTheGainRaisesTheBoostAndTheNextRunStartsBeyondIt) {
  prestige().AddTotalEarnings(10000);
  OpenPanel();
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(game.Text(kNormal), "Get 10");
  EXPECT_EQ(game.Text(kDouble), "Get 20");
  game.Click("PrestigeWindow/Normal");

  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(prestige().GetPrestigeCurrent(), 10);
  EXPECT_EQ(prestige().GetPrestigeTotal(), 10);
  EXPECT_EQ(prestige().GetPrestigeGain(), 0);
  EXPECT_EQ(prestige().GetTotalEarnings(), 0);
  // The long figure is 0.01f widened to double. EXPECT_EQ compares exactly, so writing a plain
  // 0.01 here would make the check fail.
  EXPECT_EQ(prestige().GetBallValueBoost(), 100 + 10 * 0.009999999776482582);
  EXPECT_EQ(game.Text(kBoost), "Prestige ball value boost: 100.1%");
  EXPECT_EQ(game.Text(kBarPoints), "10");
  EXPECT_EQ(game.Text(kShopPoints), "10");
  EXPECT_EQ(game.Text(kButtonGain), "+0");
  EXPECT_EQ(game.Text(kMoneyLeft), "Money until next prestige point: 11.00K");
  EXPECT_EQ(game.Text(kRule), "A reset now credits nothing: earn 11.00K more for a point");

  prestige().AddTotalEarnings(10999);
  EXPECT_EQ(prestige().GetPrestigeGain(), 0) << "the first 10000 of the next run pay for the points already had";
  EXPECT_EQ(game.Text(kMoneyLeft), "Money until next prestige point: 1");
  prestige().AddTotalEarnings(1);
  EXPECT_EQ(prestige().GetPrestigeGain(), 1);
  // Earning the first point of this run switches the note from the missing amount back to the
  // rule, which now names the 10.00K covered by earlier points.
  EXPECT_EQ(game.Text(kRule), "One point per 1000 earned beyond the first 10.00K");
}

// Clicking the button only records which reward was asked for. The reset and the doubled credit
// wait for AdCompleted, which the test calls itself in place of a finished video.
TEST_F(Prestige, AWatchedVideoDoublesTheCreditButAskingAloneChangesNothing) {
  prestige().AddTotalEarnings(10000);
  OpenPanel();
  game.Click("PrestigeWindow/Double");
  EXPECT_EQ(game.Get<AdSystem>("AdSystem").bonusID, PrestigeSystem::kAdReward);
  EXPECT_TRUE(PanelShown()) << "no video was watched: the panel stays open";
  EXPECT_EQ(prestige().GetPrestigeCurrent(), 0);
  EXPECT_EQ(prestige().GetPrestigeGain(), 10);

  prestige().AdCompleted();
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(prestige().GetPrestigeCurrent(), 20);
  // The doubled amount goes into the lifetime total as well as the spendable points, and the boost
  // follows with 20 steps.
  EXPECT_EQ(prestige().GetPrestigeTotal(), 20);
  EXPECT_EQ(prestige().GetBallValueBoost(), 100 + 20 * 0.009999999776482582);
}

TEST_F(Prestige, TheCrossClosesThePanelWithoutAReset) {
  prestige().AddTotalEarnings(5000);
  OpenPanel();
  game.Click("PrestigeWindow/Close");
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(prestige().GetPrestigeGain(), 5);
  EXPECT_EQ(prestige().GetPrestigeCurrent(), 0);
}

// Earnings of 500 lie below the first thousand, so the gain is 0, yet the reset goes through and
// the money returns to the starting sum.
TEST_F(Prestige, AResetWithNoGainStillEndsTheRun) {
  auto& money = game.Get<MoneySystem>("MoneySystem");
  money.AddMoney(500, false);
  prestige().AddTotalEarnings(500);
  OpenPanel();
  game.Click("PrestigeWindow/Normal");
  EXPECT_EQ(money.GetMoneyAmount(), game.settings().startMoney);
  EXPECT_EQ(prestige().GetPrestigeCurrent(), 0);
  EXPECT_EQ(prestige().GetBallValueBoost(), 100);
  // The 500 earned before the reset is dropped, not carried over; otherwise only 500 would be left
  // to earn here.
  EXPECT_EQ(game.Text(kMoneyLeft), "Money until next prestige point: 1.00K");
  // Still allowed, and still "Get 0"; the window says what it is worth.
  EXPECT_EQ(game.Text(kNormal), "Get 0");
  EXPECT_EQ(game.Text(kNote), "A reset now credits nothing: earn 1.00K more for a point");
}

TEST_F(Prestige, AfterAResetNothingFallsEverySpotCostsFiveAndEveryUpgradeIsBackAtZero) {
  auto& weapons = game.Get<WeaponSystem>("WeaponSystem");
  auto& balls = game.Get<BallSystem>("BallSystem");
  auto& scoring = game.Get<BallScoring>("MoneySystem");
  auto& menus = game.Get<UpgradeSystem>("UISystem");
  auto& selection = game.Get<WeaponSelection>("UISystem");
  auto& levels = game.Get<LevelSystem>("LevelSystem");
  auto& weaponUpgrades = game.Get<WeaponUpgrades>("UISystem");
  // A run: the Laser on the first level, two weapons, Gas on the second level (upgrade
  // 1 bought), its menu open, some damage dealt.
  prestige().SetPrestigeValues(1, 1, 0, 100.01, 0);
  // This spends the only point and must come before the clicks on the second level and its kind,
  // which stay locked until upgrade 1 is bought.
  game.Click("PrestigeShop/Upgrade1/Buy");
  ASSERT_EQ(game.Get<PrestigeUpgrades>("UISystem").GetUpgradeLevel(0), 1);
  game.Click("WeaponSelection/Kind0");
  game.Get<MoneySystem>("MoneySystem").AddMoney(100, false);
  for (size_t spot : {0, 1}) weapons.SpawnWeapon(*game.scene().Get(weapons.weaponsUnused[spot]));
  game.Click("LevelRow/Content/Level1");
  game.Click("WeaponSelection/Kind1");
  // The open menu, the damage and the upgrade levels leave something in each place the reset has
  // to clear, so the zeros checked later prove that it did.
  menus.OpenUpgradeMenu(0);
  weaponUpgrades.IncreaseDamage(0, 50);
  weaponUpgrades.upgrade1Levels[0] = 3;
  game.engine().RunSeconds(4);  // the first balls still on their way down
  // Without balls in play and a drop count above zero, the empty checks after the reset would pass
  // even if it removed nothing.
  ASSERT_FALSE(game.scene().FindAllWithTag("Ball").empty());
  ASSERT_GT(balls.GetDroppedCounts()[0], 0);
  prestige().AddTotalEarnings(3000);

  OpenPanel();
  game.Click("PrestigeWindow/Normal");
  EXPECT_TRUE(game.scene().FindAllWithTag("Ball").empty());
  EXPECT_TRUE(game.scene().FindAllWithTag("GoldenBall").empty());
  // Twenty seconds give any drop chain that outlived the reset time to release a ball and be
  // noticed.
  game.engine().RunSeconds(20);
  EXPECT_TRUE(game.scene().FindAllWithTag("Ball").empty()) << "no level drops any more";
  for (int l = 0; l < kLevelCount; ++l) {
    EXPECT_EQ(balls.GetDroppedCounts()[size_t(l)], 0);
    EXPECT_EQ(scoring.GetLevelIncomes()[size_t(l)], 0);
    EXPECT_FALSE(weapons.CheckWeapon(l));
  }
  for (int id = 0; id < kWeaponCount; ++id) {
    EXPECT_FALSE(weapons.GetAssignStatus(id));
    EXPECT_EQ(weaponUpgrades.upgrade1Levels[size_t(id)], 0);
    EXPECT_EQ(weaponUpgrades.GetDamage()[size_t(id)], 0);
  }
  EXPECT_EQ(weapons.GetBoughtCount(), 0);
  for (ObjectHandle h : weapons.weaponsUnused) {
    GameObject* spot = game.scene().Get(h);
    ASSERT_NE(spot, nullptr);
    EXPECT_TRUE(spot->ActiveInHierarchy());
    // A spot in use hangs under its weapon, so a parent whose name starts with WeaponSpot shows it
    // was moved back before the weapon went. rfind with position 0 tests for that prefix only.
    EXPECT_EQ(spot->Parent()->Name().rfind("WeaponSpot", 0), 0u) << "the spot is back in its place";
    EXPECT_EQ(spot->FindChild("Canvas")->FindChild("Cost")->GetComponent<TextLabel>()->text, "$5");
  }
  EXPECT_EQ(game.Get<MoneySystem>("MoneySystem").GetMoneyAmount(), game.settings().startMoney);
  // The run ended on level 1, so this shows the reset switches levels. Level 0 has lost its kind,
  // which is why the selection is open again.
  EXPECT_EQ(levels.GetCurrentLevel(), 0);
  EXPECT_TRUE(selection.GetWeaponSelectionScreenStatus());
  EXPECT_FALSE(menus.CheckOpened());
  EXPECT_TRUE(game.Enabled("WeaponSelection/Kind0")) << "the kinds can be chosen again";
  EXPECT_TRUE(game.Enabled("WeaponSelection/Kind1"));
  // Kind2 needs more than the one level of upgrade 1 bought here, so it stays shut while the two
  // kinds already unlocked come back.
  EXPECT_FALSE(game.Enabled("WeaponSelection/Kind2"));
  EXPECT_TRUE(game.Enabled("LevelRow/Content/Level1")) << "prestige upgrades stay";
  // Earning 3000 is worth 3 points, less the 1 in the lifetime total, so 2 are credited. Having
  // spent that point does not lower the deduction.
  EXPECT_EQ(prestige().GetPrestigeCurrent(), 2);
}

TEST_F(Prestige, AMaxedUpgradeReadsMaxedAndStaysDisabledWhateverThePoints) {
  auto& upgrades = game.Get<PrestigeUpgrades>("UISystem");
  // With this many points the price cannot be what disables a button, which leaves the maximum
  // level as the cause.
  prestige().SetPrestigeValues(1e15, 1e15, 0, 100, 0);
  upgrades.SetUpgrade3(5);
  // One level below the maximum of 20, so a single purchase reaches it and the button has to shut
  // as a result of that click.
  upgrades.SetUpgrade2(19);
  prestige().RefreshButtonStatus();
  EXPECT_FALSE(game.Enabled("PrestigeShop/Upgrade3/Buy"));
  EXPECT_EQ(game.Text("PrestigeShop/Upgrade3/Buy/BuyButtonText"), "Maxed");
  EXPECT_EQ(game.Text("PrestigeShop/Upgrade3/Description"), "Ball drop rate");
  EXPECT_TRUE(game.Enabled("PrestigeShop/Upgrade2/Buy"));
  game.Click("PrestigeShop/Upgrade2/Buy");
  EXPECT_EQ(upgrades.GetUpgradeLevel(1), 20);
  EXPECT_FALSE(game.Enabled("PrestigeShop/Upgrade2/Buy"));
  EXPECT_EQ(game.Text("PrestigeShop/Upgrade2/Buy/BuyButtonText"), "Maxed");
  game.Click("PrestigeShop/Upgrade2/Buy");
  EXPECT_EQ(upgrades.GetUpgradeLevel(1), 20) << "a disabled button buys nothing";
  // Spending a negative sum changes the points once more, and a change of points must not open a
  // button that is shut by its maximum.
  prestige().SpendPrestige(-1e15);
  EXPECT_FALSE(game.Enabled("PrestigeShop/Upgrade2/Buy"));
  EXPECT_FALSE(game.Enabled("PrestigeShop/Upgrade3/Buy"));
}

}  // namespace
}  // namespace sf
