/*
 * Checks the payment for time spent away: CallOfflineProgress works out the sum, the texts and
 * whether a window opens, and a later choice pays the money out. The tests give it a past time
 * stamp made by the shared test clock and an income per second, then read the results from the
 * same object. Paying is a separate step, reached through SelectNormal, the Escape key, or
 * SelectDouble followed by AdCompleted, and it also closes the window.
 */
#include "persistence/OfflineIncome.h"

#include <gtest/gtest.h>

#include "persistence/SavedWorld.h"
#include "platform/base/Log.h"
#include "presentation/WindowKeys.h"

namespace sf::test {
namespace {

class OfflineIncomeTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override { Log::SetQuiet(false); }
  TempFolder folder;
  TestClock clock;
};

TEST_F(OfflineIncomeTest, PaysAFifthOfTheSavedIncomeForTheTimeAwayUpToTheLimit) {
  // The sum is seconds away times income, divided by five, with the fraction dropped: 3600 s at
  // 0.02 gives 14.4 and pays 14. Five hours are cut to two, so 7200 s at 10 pays 14400. A sum of
  // zero opens no window, and a negative time away counts as zero.
  struct Case {
    double away, perSecond;
    double sum;
    const char *shown, *doubled, *message;
    bool window;
  } cases[] = {
      {3600, 10, 7200, "$7.20K", "$14.40K", "You were offline for 1h 0m 0s and accumulated $7.20K", true},
      {5 * 3600, 10, 14400, "$14.40K", "$28.80K", "You were offline for 2h 0m 0s and accumulated $14.40K", true},
      {3600, 0.02, 14, "$14", "$28", "You were offline for 1h 0m 0s and accumulated $14", true},
      {10, 0.02, 0, "$0", "$0", "You were offline for 0h 0m 10s and accumulated $0", false},
      {-600, 10, 0, "$0", "$0", "You were offline for 0h 0m 0s and accumulated $0", false},  // clock set back
      {3725, 100, 74500, "$74.50K", "$149.00K", "You were offline for 1h 2m 5s and accumulated $74.50K", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    SavedWorld w(folder.path, clock);
    OfflineIncome& o = w.offline();
    o.CallOfflineProgress(clock.StampAgo(c.away), c.perSecond);
    EXPECT_EQ(o.offlineRevenue, c.sum);
    EXPECT_EQ(o.revenueString, c.shown);
    EXPECT_EQ(o.doubleRevenueString, c.doubled);
    EXPECT_EQ(OfflineIncome::OfflineMessage(o.offlineTime, o.revenueString), c.message);
    EXPECT_EQ(o.GetOfflineMenuStatus(), c.window);
  }
}

TEST_F(OfflineIncomeTest, ARaisedLimitPaysLonger) {
  SavedWorld w(folder.path, clock);
  w.offline().SetMaxTime(2);
  w.offline().UpgradeMaxTime();
  EXPECT_EQ(w.offline().GetMaxTime(), 5);
  // Ten hours away are cut to the raised limit of five: 18000 s at a fifth of 10 pays 36000.
  w.offline().CallOfflineProgress(clock.StampAgo(10 * 3600), 10);
  EXPECT_EQ(w.offline().offlineRevenue, 5 * 3600 * 2);
}

TEST_F(OfflineIncomeTest, CollectingPaysOnceUnbufferedAndClosesTheWindow) {
  SavedWorld w(folder.path, clock);
  w.engine().RunSteps(1);
  w.offline().CallOfflineProgress(clock.StampAgo(3600), 10);
  ASSERT_TRUE(w.offline().GetOfflineMenuStatus());
  // Read before the choice, because the total must grow by exactly the payment, whatever it held
  // already.
  double earnings = w.Get<PrestigeSystem>("UISystem").GetTotalEarnings();
  w.offline().SelectNormal();
  EXPECT_EQ(w.money().GetMoneyAmount(), 10 + 7200);
  EXPECT_EQ(w.money().moneyBuffer, 0) << "not counted as income per second";
  EXPECT_EQ(w.Get<PrestigeSystem>("UISystem").GetTotalEarnings(), earnings + 7200);
  EXPECT_FALSE(w.offline().GetOfflineMenuStatus());
}

TEST_F(OfflineIncomeTest, EscapeOnTheWindowCollectsThePlainPayment) {
  SavedWorld w(folder.path, clock);
  w.engine().GetScene().FindPath("UISystem")->AddComponent<WindowKeys>();  // as the shipped screen has
  w.engine().RunSteps(1);
  w.offline().CallOfflineProgress(clock.StampAgo(3600), 10);
  ASSERT_TRUE(w.offline().GetOfflineMenuStatus());
  // No Select method is called in this test, so the payment has to come from the key being handled
  // during the steps below.
  w.engine().GetInput().KeyDown("Escape");
  w.engine().RunSteps(2);
  EXPECT_FALSE(w.offline().GetOfflineMenuStatus());
  EXPECT_EQ(w.money().GetMoneyAmount(), 10 + 7200);
}

TEST_F(OfflineIncomeTest, TheDoubledChoiceWaitsForTheVideoAndPaysTwiceWhenItIsWatched) {
  SavedWorld w(folder.path, clock);
  w.engine().RunSteps(1);
  w.offline().CallOfflineProgress(clock.StampAgo(3600), 10);
  // The choice alone leaves the balance at 10. Only AdCompleted adds twice the plain 7200 and
  // closes the window.
  w.offline().SelectDouble();
  EXPECT_TRUE(w.offline().GetOfflineMenuStatus()) << "no video has been watched";
  EXPECT_EQ(w.money().GetMoneyAmount(), 10);
  w.offline().AdCompleted();
  EXPECT_EQ(w.money().GetMoneyAmount(), 10 + 14400);
  EXPECT_FALSE(w.offline().GetOfflineMenuStatus());
}

TEST_F(OfflineIncomeTest, ADamagedIncomeFigurePaysNothing) {
  SavedWorld w(folder.path, clock);
  // NaN compares false with any number, so a test for a negative figure alone would let it
  // through.
  for (double perSecond : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), -5.0}) {
    w.offline().CallOfflineProgress(clock.StampAgo(3600), perSecond);
    EXPECT_EQ(w.offline().offlineRevenue, 0);
    EXPECT_FALSE(w.offline().GetOfflineMenuStatus());
  }
}

}  // namespace
}  // namespace sf::test
