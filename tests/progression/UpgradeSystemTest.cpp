/*
 * Drives the upgrade menus by button taps and direct calls, then reads back state that has to
 * agree: curOpen, CheckOpened and which menu object is active. Index 0 is the weapon menu, 1 the
 * level menu and -1 means none is open. A test that needs a menu to open picks a kind first, since
 * opening is refused on a level without one.
 */
#include "progression/UpgradeSystem.h"

#include <gtest/gtest.h>

#include "PlayFixture.h"

namespace sf::test {
namespace {

TEST(UpgradeMenus, TheOpenMenusButtonClosesItAndAnotherSwitchesWithOneWhooshEach) {
  PlayWorld w;
  w.PickLaser();
  struct Step {
    const char* button;
    int open;
  };
  // The rows share one world, so each expectation builds on the tap before it: Level at 1 closes
  // to -1, while Weapon at 1 switches straight to 0.
  const Step steps[] = {{"MenuButtons/Weapon", 0}, {"MenuButtons/Level", 1}, {"MenuButtons/Level", -1},
                        {"MenuButtons/Level", 1},  {"MenuButtons/Weapon", 0}, {"MenuButtons/Weapon", -1}};
  int whooshes = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.button);
    w.TapControl(s.button);
    EXPECT_EQ(w.menus().curOpen, s.open);
    EXPECT_EQ(w.menus().CheckOpened(), s.open != -1);
    EXPECT_EQ(w.At("Menus/WeaponMenu").ActiveSelf(), s.open == 0);
    EXPECT_EQ(w.At("Menus/LevelMenu").ActiveSelf(), s.open == 1);
    EXPECT_EQ(w.Plays("Whoosh"), ++whooshes);
  }
}

TEST(UpgradeMenus, NothingOpensOnALevelWithoutAKind) {
  PlayWorld w;
  w.menus().OpenUpgradeMenu(0);
  EXPECT_FALSE(w.menus().CheckOpened());
  EXPECT_FALSE(w.At("Menus/WeaponMenu").ActiveSelf());
  EXPECT_EQ(w.Plays("Whoosh"), 0);
}

TEST(UpgradeMenus, CloseHidesEveryMenu) {
  PlayWorld w;
  w.PickLaser();
  w.menus().OpenUpgradeMenu(1);
  // Activated directly while curOpen is 1, so closing has to hide both menus and not just the
  // recorded one.
  w.At("Menus/WeaponMenu").SetActive(true);
  w.menus().CloseUpgradeMenu();
  EXPECT_EQ(w.menus().curOpen, -1);
  EXPECT_FALSE(w.At("Menus/WeaponMenu").ActiveSelf());
  EXPECT_FALSE(w.At("Menus/LevelMenu").ActiveSelf());
}

TEST(UpgradeMenus, ShowOnePageOfEachListAtATime) {
  PlayWorld w;
  w.menus().SetUpgradedWeapon(7);
  w.menus().SetUpgradedLevel(1);
  for (int id = 0; id < kWeaponCount; ++id)
    EXPECT_EQ(w.At("Menus/WeaponMenu/Kind" + std::to_string(id)).ActiveSelf(), id == 7) << id;
  EXPECT_FALSE(w.At("Menus/LevelMenu/Level0").ActiveSelf());
  EXPECT_TRUE(w.At("Menus/LevelMenu/Level1").ActiveSelf());
  w.menus().AllowOpening(false);
  EXPECT_FALSE(w.menus().canOpen);
}

}  // namespace
}  // namespace sf::test
