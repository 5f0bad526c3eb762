/*
 * Checks how a scored ball turns into money. ScoreBall multiplies the ball cost by the finish,
 * prestige, global, level and ad multipliers, then credits both the balance and the income of the
 * level it is given by name. Further tests drive the upgrade setters, the income labels and the
 * money text. The economy tests build their own EconomyWorld, so no balance or multiplier carries
 * over between them, while the money text test changes a shared number format and puts it back at
 * its end.
 */
#include "core/BallScoring.h"

#include <gtest/gtest.h>

#include <vector>

#include "EconomyFixture.h"
#include "core/CheckFinish.h"
#include "platform/base/NumberFormat.h"
#include "progression/PrestigeSystem.h"

namespace sf::test {
namespace {

struct ValueCase {
  double multiplier;
  double boost;       ///< prestige ball value boost, percent
  int32_t globalLevel;
  double adMul;
  int32_t levelBought;  ///< level upgrade of the ball value on level 0
};

TEST(BallValue, IsTheBoostsTimesTheBallCostInAFixedOrder) {
  for (ValueCase c : std::vector<ValueCase>{{1, 100, 0, 1, 0},
                                            {1.5, 100, 0, 1, 0},
                                            {0.2, 100, 0, 1, 0},
                                            {7.5, 137.5, 3, 2, 4},
                                            {2.0, 100.00999999977648, 1, 1, 1}}) {
    EconomyWorld w;
    w.engine().RunSteps(1);
    BallScoring& s = w.scoring();
    w.Get<PrestigeSystem>("UISystem").prestigeValueBoost = c.boost;
    s.SetGlobalMul(c.globalLevel);
    s.setAdMul(c.adMul);
    std::array<int32_t, kLevelCount> bought{};
    bought[0] = c.levelBought;
    s.SetLevelMuls(bought);
    // The comparisons below are exact, so this keeps the grouping of the multiplications as well
    // as the factors: another grouping can round differently in the last bit. The 2.0 is the
    // fixture's ball cost. Fourth case: 2 × 7.5 × 137.5 / 100 = 20.625, times 1.5³ = 3.375, times
    // 1 + 4 = 5, times 2 for the ad gives 696.09375.
    double want = c.adMul * (s.globalMul * ((2.0 * c.multiplier * c.boost) / 100) * double(1.0f + c.levelBought));
    s.ScoreBall(c.multiplier, "LevelPochinko");
    EXPECT_EQ(w.money().money, want) << c.multiplier;
    EXPECT_EQ(s.levelIncomes[0], want);
    EXPECT_EQ(w.Get<PrestigeSystem>("UISystem").GetTotalEarnings(), want) << "counts towards prestige";
  }
}

TEST(BallValue, OfANormalBallInAHighFinishIsOneAndAHalfBallCostsTimesTheBoosts) {
  EconomyWorld w;
  w.engine().RunSteps(1);
  w.Get<PrestigeSystem>("UISystem").prestigeValueBoost = 150;
  w.scoring().SetGlobalMul(1);
  w.scoring().setAdMul(2);
  Vec3 high = w.At("Levels/LevelPochinko/Finishes/High").WorldPosition();
  w.Drop("Ball", "Levels/LevelPochinko", {high.x, high.y + 1.5f});
  w.engine().RunSeconds(1.5);
  // Ball cost 2, high finish 1.5, one global level 1.5, ad 2 and a boost of 150 percent make 13.5.
  // Here the ball falls through real physics, so the finish trigger supplies the multiplier and
  // the level name.
  EXPECT_DOUBLE_EQ(w.money().money, 2 * 1.5 * 1.5 * 2 * 150 / 100.0);
}

struct NameCase {
  const char* name;
  int credited;  ///< LevelId, or -1
};

// The lookup forgives neither spelling, case nor a trailing space. "LevelChoise" is the spelling
// that pays, so correcting it on one side alone would leave that level without income.
TEST(BallValue, GoesToTheLevelNamedExactly) {
  for (NameCase c : std::vector<NameCase>{{"LevelChoise", 15},
                                          {"LevelPochinko", 0},
                                          {"LevelFinal", 17},
                                          {"LevelChoice", -1},
                                          {"levelchoise", -1},
                                          {"LevelChoise ", -1},
                                          {"Nowhere", -1},
                                          {"", -1}}) {
    EconomyWorld w;
    w.engine().RunSteps(1);
    w.scoring().ScoreBall(1, c.name);
    // Looks at every level, so a ball credited to a wrong level fails as well as one that is not
    // credited.
    for (int i = 0; i < kLevelCount; ++i)
      EXPECT_EQ(w.scoring().levelIncomes[size_t(i)], i == c.credited ? 2.0 : 0.0) << "'" << c.name << "'";
    EXPECT_EQ(w.money().money, c.credited >= 0 ? 2.0 : 0.0) << "'" << c.name << "'";
    EXPECT_EQ(w.money().moneyBuffer, c.credited >= 0 ? 2.0 : 0.0);
  }
}

TEST(BallScoringUpgrades, AddSetAndReset) {
  EconomyWorld w;
  BallScoring& s = w.scoring();
  std::array<int32_t, kLevelCount> bought{};
  bought[0] = 3;
  s.SetLevelMuls(bought);
  // A level multiplier is 1 plus the levels bought, so 3 bought gives 4, and a single upgrade adds
  // 1.
  EXPECT_FLOAT_EQ(s.levelMuls[0], 4);
  EXPECT_FLOAT_EQ(s.levelMuls[1], 1);
  s.UpgradeLevelMul(1);
  EXPECT_FLOAT_EQ(s.levelMuls[1], 2);
  s.ResetLevelMuls();
  for (float m : s.levelMuls) EXPECT_EQ(m, 1);

  s.SetGlobalMul(3);
  // The global multiplier compounds instead: 1.5³ = 3.375 for three levels, and one more upgrade
  // multiplies by 1.5 again.
  EXPECT_DOUBLE_EQ(s.GetGlobalMul(), 3.375);
  s.UpgradeGlobalMul();
  EXPECT_DOUBLE_EQ(s.GetGlobalMul(), 3.375 * 1.5);
  s.InitializeValues();
  EXPECT_EQ(s.GetGlobalMul(), 1);
}

TEST(BallScoringUpgrades, ReachEveryListedFinish) {
  EconomyWorld w;
  w.scoring().UpgradeFinishMul();
  w.scoring().UpgradeFinishMul();
  EXPECT_EQ(w.Get<CheckFinish>("Levels/LevelPochinko/Finishes/Low").prestigeMultiplier, 2.0f);
  EXPECT_EQ(w.Get<CheckFinish>("Levels/Nowhere/Finishes/High").prestigeMultiplier, 2.0f);
  EXPECT_EQ(w.Text("Levels/LevelPochinko/Finishes/High/Canvas/Multiplier"), "x3.0");
  EXPECT_EQ(w.Get<CheckFinish>("Levels/LevelFunnel/Finishes/Low").prestigeMultiplier, 1.0f) << "not listed";
  w.scoring().SetFinishMul(4);
  // SetFinishMul replaces the two upgrades made above: 1 + 4 × 0.5 = 3, where adding to the
  // earlier 2.0 would give 4.
  EXPECT_EQ(w.Get<CheckFinish>("Levels/LevelPochinko/Finishes/Low").prestigeMultiplier, 3.0f);
  EXPECT_EQ(w.Text("Levels/LevelPochinko/Finishes/Low/Canvas/Multiplier"), "x3.0");
}

TEST(LevelIncomes, AreTheLiveArrayAndShowOnTheirLabels) {
  EconomyWorld w;
  w.engine().RunSteps(1);
  EXPECT_EQ(w.Text("Levels/LevelPochinko/Income"), "Level income: $0.00");
  w.scoring().ScoreBall(750, "LevelPochinko");  // 1,500 at a ball cost of 2
  EXPECT_EQ(w.Text("Levels/LevelPochinko/Income"), "Level income: $1.50K");
  w.scoring().GetLevelIncomes()[1] = 3;
  EXPECT_EQ(w.scoring().levelIncomes[1], 3);
  std::array<double, kLevelCount> saved{};
  saved[0] = 99.996;
  saved[1] = 2e6;
  w.scoring().SetLevelIncomes(saved);
  EXPECT_EQ(w.Text("Levels/LevelPochinko/Income"), "Level income: $100.00");
  EXPECT_EQ(w.Text("Levels/LevelFunnel/Income"), "Level income: $2.00M");
  w.scoring().ResetLevelIncomes();
  EXPECT_EQ(w.scoring().levelIncomes[0], 0);
  EXPECT_EQ(w.Text("Levels/LevelFunnel/Income"), "Level income: $0.00");
}

TEST(MoneyText, IsTheSharedMoneyTextInTheDevicesFormat) {
  struct Case {
    double money;
    const char* text;
  };
  for (const char* separator : {".", ","}) {
    NumberFormat::SetCurrent(NumberFormat(separator));
    // The unit is chosen before rounding, which is why 999.6 reads "1000" and not "1.00K", and
    // 999999 reads "1000.00K". T is the largest unit, so 5e15 keeps four digits in front of it.
    for (Case c : std::vector<Case>{{0, "0.00"}, {99.99, "99.99"}, {99.996, "100.00"}, {250, "250"},
                                    {999.6, "1000"}, {1500, "1.50K"}, {999999, "1000.00K"}, {2e6, "2.00M"},
                                    {3e9, "3.00B"}, {1e12, "1.00T"}, {5e15, "5000.00T"}}) {
      std::string want = c.text;
      if (auto p = want.find('.'); p != std::string::npos) want.replace(p, 1, separator);
      EXPECT_EQ(BallScoring::ConvertMoneyToString(c.money), want) << c.money;
    }
  }
  // The format set in the loop is shared, so without this reset the comma would leak into later
  // tests that compare label texts.
  NumberFormat::SetCurrent(NumberFormat::Invariant());
}

}  // namespace
}  // namespace sf::test
