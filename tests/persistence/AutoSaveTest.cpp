/*
 * Checks the state of a newly built PlayWorld before the player has done anything: money, prices,
 * level, camera, selection screen, menus and multipliers. Further tests let time pass without a
 * choice or build the world from changed settings.
 */
#include "persistence/AutoSave.h"

#include <gtest/gtest.h>

#include "progression/PlayFixture.h"

namespace sf::test {
namespace {

TEST(FreshStart, BeginsWithTheStartMoneyAndTheFirstLevelsSelectionScreen) {
  PlayWorld w;
  EXPECT_EQ(w.money().GetMoneyAmount(), 10);
  EXPECT_EQ(w.Get<TextLabel>("HUD/Money").text, "$10.00");
  EXPECT_EQ(w.weapons().GetWeaponCost(), 5);
  EXPECT_EQ(w.Cost(PlayWorld::kLeft).text, "$5");
  EXPECT_EQ(w.levels().GetCurrentLevel(), 0);
  EXPECT_EQ(w.At("Camera").WorldPosition(), (Vec3{0, 0, -10}));
  EXPECT_TRUE(w.selection().GetWeaponSelectionScreenStatus());
  // The menus stay locked while the weapon selection screen is showing.
  EXPECT_FALSE(w.menus().canOpen);
  EXPECT_EQ(w.Get<Image>("MenuButtons/Weapon/Icon").picture, w.Get<ButtonGraphics>("UISystem").weaponSpot);
  EXPECT_EQ(w.Plays("Click"), 0) << "the first level change is silent";
  EXPECT_EQ(w.prestige().GetUpgradeLevel(0), 0);
  EXPECT_EQ(w.Get<BallScoring>("MoneySystem").GetGlobalMul(), 1);
}

TEST(FreshStart, DropsNoBallUntilAKindIsChosen) {
  PlayWorld w;
  w.Wait(10);
  EXPECT_EQ(w.balls().droppedCounts[0], 0);
  EXPECT_EQ(w.balls().droppedCounts[1], 0);
}

TEST(FreshStart, TakesTheStartMoneyOfTheTuningRecord) {
  GameSettings s = PlaySettings();
  // The settings have to be changed before the world is built from them; 250 then replaces the
  // usual 10.
  s.startMoney = 250;
  PlayWorld w(s);
  EXPECT_EQ(w.money().GetMoneyAmount(), 250);
}

}  // namespace
}  // namespace sf::test
