/*
 * Checks the money balance, the buffer of recent credits behind the income per second, and the
 * displays that follow them. Credits go in through AddMoney, whose flag decides whether they also
 * enter the buffer, and engine steps let the buffered ones expire. One step is a fiftieth of a
 * second, so 500 steps make the ten seconds that a credit lasts.
 */
#include "core/MoneySystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "EconomyFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "progression/PrestigeSystem.h"
#include "progression/WeaponSystem.h"

namespace sf::test {
namespace {

// A credit of 100 spread over ten seconds reads as 10 per second. It must hold through step 499
// and be gone at step 500, when GetBuffer falls back to 0.02, its value for an empty buffer.
TEST(MoneyBuffer, RaisesTheIncomePerSecondByATenthForExactlyTenSeconds) {
  EconomyWorld w;
  w.engine().RunSteps(3);
  MoneySystem& m = w.money();
  EXPECT_EQ(m.GetBuffer(), 0.02);
  m.AddMoney(100, true);
  EXPECT_EQ(m.GetBuffer(), 10);
  for (int step = 1; step < 500; ++step) {
    w.engine().RunSteps(1);
    ASSERT_EQ(m.GetBuffer(), 10) << "after " << step << " steps";
  }
  EXPECT_EQ(w.Text("HUD/MoneyPerSecond"), "$10 / sec");  // a buffer of 100 shows no decimals
  w.engine().RunSteps(1);
  EXPECT_EQ(m.GetBuffer(), 0.02) << "after 500 steps, 10 seconds";
  w.engine().RunSteps(1);
  EXPECT_EQ(w.Text("HUD/MoneyPerSecond"), "$0.00 / sec");
  EXPECT_EQ(m.money, 100) << "the money stays";
}

// The credits overlap from second 5 to second 10: 10 + 5 gives 15, then 5 once the first has
// expired, then the minimum.
TEST(MoneyBuffer, HoldsEachCreditForItsOwnTenSeconds) {
  EconomyWorld w;
  MoneySystem& m = w.money();
  w.engine().RunSteps(1);
  m.AddMoney(100, true);
  w.engine().RunSeconds(5);
  m.AddMoney(50, true);
  EXPECT_EQ(m.GetBuffer(), 15);
  w.engine().RunSeconds(5);
  EXPECT_EQ(m.GetBuffer(), 5);
  w.engine().RunSeconds(5);
  EXPECT_EQ(m.GetBuffer(), 0.02);
}

TEST(MoneyBuffer, LeavesNoRoundingDustOnceEveryCreditRanOut) {
  EconomyWorld w;
  MoneySystem& m = w.money();
  w.engine().RunSteps(1);
  // Sums of such fractions are inexact in binary, so adding and subtracting them can leave a tiny
  // remainder. The check below asks for exactly 0.
  for (double credit : {0.1, 0.7, 0.2, 1e-3, 123.456}) {
    m.AddMoney(credit, true);
    w.engine().RunSteps(7);
  }
  w.engine().RunSeconds(11);
  EXPECT_EQ(m.moneyBuffer, 0);
  EXPECT_EQ(w.Text("HUD/MoneyPerSecond"), "$0.00 / sec");
}

TEST(MoneyBuffer, IsUntouchedByUnbufferedCredits) {
  EconomyWorld w;
  w.money().AddMoney(40, false);
  EXPECT_EQ(w.money().money, 40);
  EXPECT_EQ(w.money().moneyBuffer, 0);
  EXPECT_EQ(w.money().GetBuffer(), 0.02);
  w.money().moneyBuffer = -3;
  EXPECT_EQ(w.money().GetBuffer(), 0.02);
}

TEST(MoneyDisplay, ShowsTheMoneyTextAfterEveryChange) {
  EconomyWorld w;
  MoneySystem& m = w.money();
  w.engine().RunSteps(1);
  EXPECT_EQ(w.Text("HUD/Money"), "$0.00");
  // No step runs between a change and its check, so the call itself has to refresh the label.
  m.AddMoney(1234.5, false);
  EXPECT_EQ(w.Text("HUD/Money"), "$1.23K");
  m.SpendMoney(1000);
  EXPECT_EQ(w.Text("HUD/Money"), "$234");
  m.SetMoney(99.5);
  EXPECT_EQ(w.Text("HUD/Money"), "$99.50");
  m.ResetMoney();
  EXPECT_EQ(m.GetMoneyAmount(), 10);
  EXPECT_EQ(w.Text("HUD/Money"), "$10.00");
  m.SetStartMoney(2);
  m.ResetMoney();
  EXPECT_EQ(m.GetMoneyAmount(), 100000);
  EXPECT_EQ(w.Text("HUD/Money"), "$100.00K");
  m.UpgradeStartMoney();
  EXPECT_EQ(m.startMoneyMul, 1e6);
}

TEST(MoneyDisplay, ColoursTheWeaponSpotsRingByWhatTheMoneyCovers) {
  EconomyWorld w;
  MoneySystem& m = w.money();
  WeaponSystem& shop = w.Get<WeaponSystem>("WeaponSystem");
  auto color = [&] { return w.Get<SpriteRenderer>("Levels/LevelPochinko/Spot/WeaponUnused").color; };
  // The balance crosses the price of 5 each time: 4.99 is short, 5 just covers it, 4 is short
  // again, and the reset to 10 covers it.
  m.SetMoney(4.99);
  EXPECT_FALSE(shop.GetWeaponAvailability());
  EXPECT_EQ(color(), (Color{1, 0, 0, 1}));
  m.AddMoney(0.01, true);
  EXPECT_TRUE(shop.GetWeaponAvailability());
  EXPECT_EQ(color(), (Color{0, 1, 0, 1}));
  m.SpendMoney(1);
  EXPECT_EQ(color(), (Color{1, 0, 0, 1}));
  m.ResetMoney();
  EXPECT_EQ(color(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(w.Get<TextLabel>("Levels/LevelPochinko/Spot/WeaponUnused/Canvas/Cost").color, Color::White())
      << "the price itself stays light text";
}

TEST(MoneyDisplay, CountsOnlyScoredBallsTowardsPrestige) {
  EconomyWorld w;
  w.engine().RunSteps(1);
  w.money().AddMoney(500, false);
  w.scoring().ScoreBall(1, "LevelFunnel");
  EXPECT_EQ(w.Get<PrestigeSystem>("UISystem").GetTotalEarnings(), 2);
}

}  // namespace
}  // namespace sf::test
