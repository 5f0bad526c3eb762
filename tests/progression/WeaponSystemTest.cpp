/*
 * Covers the weapon shop from price to placement, sale, kind assignment and restore. A kind must
 * be assigned to a level before its spots can be filled; a tap on a spot then spends money, places
 * the weapon and raises the one price shared by all spots. Labels show that price, while rings
 * show whether the current money covers it. Most expected amounts follow from a new game's 10
 * dollars and first price of 5, so the order of purchases and sales within a test matters.
 */
#include "progression/WeaponSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "PlayFixture.h"
#include "platform/physics/Physics.h"

namespace sf::test {
namespace {

constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

TEST(WeaponPrice, GrowsByHalfPerStandingWeaponRoundedDown) {
  // Each price is 5 x 1.5^n rounded down once, not the previous price grown again: n = 2 gives
  // 11.25 and so 11, whereas growing the rounded 7 would give 10.5 and so 10.
  const double expected[] = {5, 7, 11, 16, 25, 37, 56, 85, 128, 192, 288};
  for (int32_t n = 0; n <= 10; ++n) EXPECT_EQ(WeaponSystem::PriceFor(n), expected[n]) << n << " weapons standing";
}

TEST(WeaponPrice, LabelsReadADollarAndTheCompactAmount) {
  struct Case {
    double cost;
    const char* label;
  };
  // The unit is chosen from the amount before rounding. 999999 is below a million, so it is
  // divided by 1000 to 999.999, which two decimals turn into $1000.00K. Amounts under 1000 carry
  // no decimals.
  for (Case c : {Case{5, "$5"}, Case{288, "$288"}, Case{999, "$999"}, Case{1000, "$1.00K"}, Case{1500, "$1.50K"},
                 Case{999999, "$1000.00K"}, Case{1e6, "$1.00M"}, Case{2.5e6, "$2.50M"}, Case{3e9, "$3.00B"}}) {
    PlayWorld w;
    // The stored count of 3 would give a price of 16 by the formula, so a label that matches the
    // stored cost shows that the price is not recomputed on loading.
    w.weapons().LoadValues(std::vector<bool>(WeaponSystem::kMaxSpots, false), 3, c.cost);
    for (size_t spot : {PlayWorld::kLeft, PlayWorld::kRight, PlayWorld::kFunnel})
      EXPECT_EQ(w.Cost(spot).text, c.label) << c.cost << " on spot " << spot;
    EXPECT_EQ(w.weapons().GetCost(), c.cost) << "a stored price is taken as it was stored";
  }
}

TEST(WeaponShop, ANewGameShowsFiveDollarsInGreenOnEverySpot) {
  PlayWorld w;
  EXPECT_EQ(w.money().GetMoneyAmount(), 10);
  EXPECT_EQ(w.weapons().GetWeaponCost(), 5);
  EXPECT_EQ(w.weapons().GetBoughtCount(), 0);
  EXPECT_TRUE(w.weapons().GetWeaponAvailability());
  for (size_t spot : {PlayWorld::kLeft, PlayWorld::kRight, PlayWorld::kFunnel}) {
    EXPECT_EQ(w.Cost(spot).text, "$5");
    EXPECT_EQ(w.Ring(spot), kGreen);
    EXPECT_EQ(w.Cost(spot).color, Color::White()) << "the price is light text; the ring carries the colour";
  }
}

TEST(WeaponShop, BuyingTwoAndSellingOneMoveTheMoneyAndThePriceByTheRules) {
  PlayWorld w;
  w.PickLaser();
  w.TapSpot(PlayWorld::kLeft);
  EXPECT_EQ(w.money().GetMoneyAmount(), 5) << "the first weapon costs 5";
  EXPECT_EQ(w.weapons().GetBoughtCount(), 1);
  EXPECT_EQ(w.Cost(PlayWorld::kRight).text, "$7");
  EXPECT_EQ(w.Cost(PlayWorld::kLeft).text, "$7") << "a filled spot's label is kept current too";
  EXPECT_EQ(w.Ring(PlayWorld::kRight), kRed) << "5 does not cover 7";

  // This brings 5 up to exactly 7, and a price that is exactly met counts as affordable.
  w.money().AddMoney(2, false);
  EXPECT_EQ(w.Ring(PlayWorld::kRight), kGreen);
  w.TapSpot(PlayWorld::kRight);
  EXPECT_EQ(w.money().GetMoneyAmount(), 0) << "the second weapon costs 7";
  EXPECT_EQ(w.Cost(PlayWorld::kFunnel).text, "$11");
  EXPECT_EQ(w.weapons().GetBoughtCount(), 2);

  // Selling takes two taps on the placed weapon, here 0.6 s apart.
  w.TapWeaponOn(PlayWorld::kRight);
  w.Wait(0.6);
  w.TapWeaponOn(PlayWorld::kRight);
  // One growth step is taken back and the result halved: 11 / 1.5 = 7.33, half of which is 3.67.
  // The refund is not rounded, and it starts from the current price, not from the 7 that was paid.
  // The balance was 0, so it now equals the refund.
  EXPECT_DOUBLE_EQ(w.money().GetMoneyAmount(), 11 / 1.5 * 0.5) << "a sale pays a third of the current price";
  EXPECT_EQ(w.Cost(PlayWorld::kFunnel).text, "$7");
  EXPECT_EQ(w.weapons().GetBoughtCount(), 1);
  EXPECT_EQ(w.money().moneyBuffer, 0) << "the refund is not income";
}

TEST(WeaponShop, APlacedWeaponStandsOnItsSpotWhichHangsHiddenUnderIt) {
  PlayWorld w;
  w.PickLaser();
  GameObject& holder = w.At("Levels/LevelPochinko/Left");
  w.TapSpot(PlayWorld::kLeft);
  GameObject* laser = w.WeaponOn(PlayWorld::kLeft);
  ASSERT_NE(laser, nullptr);
  EXPECT_EQ(laser->Handle(), w.weapons().curSpawned);
  EXPECT_EQ(laser->Parent(), &holder) << "under the spot's parent";
  EXPECT_EQ(laser->WorldPosition().XY(), holder.WorldPosition().XY());
  EXPECT_EQ(laser->Layer(), w.engine().Physics().LayerFromName("Weapon"));
  // The spot object is kept, renamed and deactivated while the weapon stands, so that a sale can
  // bring the same object back under the same holder.
  GameObject& spot = w.Spot(PlayWorld::kLeft);
  EXPECT_FALSE(spot.ActiveSelf());
  EXPECT_EQ(spot.Name(), "WeaponUnused");
  std::vector<bool> saved = w.weapons().SaveAssignments();
  ASSERT_EQ(saved.size(), WeaponSystem::kMaxSpots);
  EXPECT_EQ(std::vector<bool>(saved.begin(), saved.begin() + 3), (std::vector<bool>{true, false, false}))
      << "as the save record reads it";

  w.TapWeaponOn(PlayWorld::kLeft);
  w.Wait(0.6);
  w.TapWeaponOn(PlayWorld::kLeft);
  w.engine().RunSteps(1);
  EXPECT_TRUE(spot.ActiveSelf()) << "a sold weapon's spot is free again";
  EXPECT_EQ(spot.Parent(), &holder);
  EXPECT_EQ(holder.FindChild("Laser"), nullptr);
  EXPECT_EQ(w.weapons().SaveAssignments()[PlayWorld::kLeft], false);
}

TEST(WeaponShop, ATapOnASpotThatCannotBePaidSoundsButBuysNothing) {
  PlayWorld w;
  w.PickLaser();
  // Leaves 4 of the starting 10, one short of the first price.
  w.money().SpendMoney(6);
  w.TapSpot(PlayWorld::kLeft);
  EXPECT_EQ(w.Plays("WeaponSet"), 1) << "the placement sound plays all the same";
  EXPECT_EQ(w.WeaponOn(PlayWorld::kLeft), nullptr);
  EXPECT_EQ(w.money().GetMoneyAmount(), 4);
  EXPECT_EQ(w.weapons().GetBoughtCount(), 0);
}

TEST(WeaponShop, PriceRingsTurnWithTheMoneyWithoutATap) {
  PlayWorld w;
  auto ring = [&] { return w.Ring(PlayWorld::kFunnel); };
  w.money().SpendMoney(5.01);
  EXPECT_EQ(ring(), kRed) << "4.99 is below the price";
  EXPECT_FALSE(w.weapons().GetWeaponAvailability());
  w.money().AddMoney(0.01, true);
  EXPECT_EQ(ring(), kGreen) << "exactly the price is enough";
  w.money().SetMoney(1);
  EXPECT_EQ(ring(), kRed);
  w.money().ResetMoney();
  EXPECT_EQ(ring(), kGreen);
  EXPECT_EQ(w.Cost(PlayWorld::kFunnel).color, Color::White()) << "the price text stays light throughout";
}

TEST(WeaponShop, ASpotOfALevelWithoutAKindStaysEmptyAndKeepsTheMoney) {
  PlayWorld w;
  w.PickLaser();
  // The funnel spot belongs to level 1, while the Laser was assigned to level 0, so there is no
  // kind to place here.
  w.weapons().SpawnWeapon(w.Spot(PlayWorld::kFunnel));
  EXPECT_TRUE(w.Spot(PlayWorld::kFunnel).ActiveSelf());
  EXPECT_EQ(w.weapons().GetBoughtCount(), 0);
}

TEST(WeaponKinds, GoToOneLevelEachAndComeBackOnlyWithAReset) {
  PlayWorld w;
  WeaponSystem& s = w.weapons();
  w.PickLaser();
  EXPECT_TRUE(s.CheckWeapon(0));
  EXPECT_FALSE(s.CheckWeapon(1));
  EXPECT_EQ(s.GetLevelWeaponID(0), 0);
  EXPECT_EQ(s.GetLevelWeaponID(1), -1);
  EXPECT_EQ(s.GetLevelWeapon(0), w.scene().FindTemplate("Laser"));
  EXPECT_EQ(s.GetLevelWeapon(1), nullptr);
  EXPECT_TRUE(s.GetAssignStatus(0));
  EXPECT_FALSE(s.GetAssignStatus(1));
  w.TapSpot(PlayWorld::kLeft);
  // One purchase had raised the price to 7; the reset clears the assignments and the bought count
  // together and puts the price back to 5.
  s.UnassignWeapons();
  EXPECT_FALSE(s.CheckWeapon(0));
  EXPECT_FALSE(s.GetAssignStatus(0));
  EXPECT_EQ(s.GetLevelWeapon(0), nullptr);
  EXPECT_EQ(s.GetBoughtCount(), 0);
  EXPECT_EQ(s.GetCost(), 5);
  EXPECT_EQ(w.Cost(PlayWorld::kRight).text, "$5");
  EXPECT_EQ(s.saveLevelWeapons()[0], -1);
}

TEST(WeaponKinds, ARestoreGivesEveryLevelItsKindAndFillsTheMarkedSpots) {
  PlayWorld w;
  WeaponSystem& s = w.weapons();
  std::array<int32_t, kLevelCount> kinds;
  kinds.fill(-1);
  kinds[0] = 2;
  kinds[1] = 1;
  // The kinds are loaded before the marked spots, because a spot is filled with the kind of its
  // level: kind 2, the Gun, on level 0 and kind 1, the Gas, on level 1.
  s.LoadLevelWeapons(kinds);
  std::vector<bool> bought(WeaponSystem::kMaxSpots, false);
  bought[PlayWorld::kRight] = bought[PlayWorld::kFunnel] = true;
  s.LoadValues(bought, 2, 11);
  EXPECT_EQ(w.WeaponOn(PlayWorld::kLeft), nullptr);
  ASSERT_NE(w.WeaponOn(PlayWorld::kRight), nullptr);
  EXPECT_EQ(w.WeaponOn(PlayWorld::kRight)->Name(), "Gun");
  ASSERT_NE(w.WeaponOn(PlayWorld::kFunnel), nullptr);
  EXPECT_EQ(w.WeaponOn(PlayWorld::kFunnel)->Name(), "Gas");
  EXPECT_EQ(s.GetBoughtCount(), 2);
  EXPECT_EQ(s.GetCost(), 11);
  EXPECT_EQ(w.Cost(PlayWorld::kLeft).text, "$11");
  EXPECT_FALSE(w.ButtonAt("Windows/Selection/Kind2").IsEnabled()) << "the selection leaves out restored kinds";
  EXPECT_EQ(w.balls().droppedCounts[0], 0) << "a restore drops nothing itself: the drops start with the ball system";
}

}  // namespace
}  // namespace sf::test
