/*
 * Checks what changing the level does to the camera, the level row, the menus, the selection
 * screen and the click sound. The tests switch levels either by tapping the row or by calling
 * ChangeLevel, then read the affected objects. The outcome depends on whether the target level has
 * a weapon kind: without one the selection screen takes over, with one an open menu stays and
 * swaps its pages.
 */
#include "progression/LevelSystem.h"

#include <gtest/gtest.h>

#include "PlayFixture.h"

namespace sf::test {
namespace {

TEST(LevelChange, MovesTheCameraOntoTheLevelAndTheOutlineOntoItsButton) {
  PlayWorld w;
  EXPECT_EQ(w.levels().GetCurrentLevel(), 0) << "the start shows the first level";
  w.TapControl("LevelRow/Level1");
  EXPECT_EQ(w.levels().GetCurrentLevel(), 1);
  EXPECT_EQ(w.At("Camera").WorldPosition(), (Vec3{12, 0, -10}));
  EXPECT_EQ(w.At("LevelRow/Outline").LocalPosition(), w.At("LevelRow/Level1").LocalPosition());
  EXPECT_EQ(UiRect::BoxOf(w.At("LevelRow/Outline"))->Center(), UiRect::BoxOf(w.At("LevelRow/Level1"))->Center());
}

TEST(LevelChange, TheFirstChangeIsSilentAndEveryLaterOneClicks) {
  PlayWorld w;
  EXPECT_EQ(w.Plays("Click"), 0) << "start-up's change";
  w.levels().ChangeLevel(1);
  // Changing to the level already shown still clicks, hence two plays for two calls.
  w.levels().ChangeLevel(1);
  EXPECT_EQ(w.Plays("Click"), 2);
}

TEST(LevelChange, ToALevelWithoutAKindClosesTheMenusAndOpensTheSelectionScreen) {
  PlayWorld w;
  w.PickLaser();
  w.TapControl("MenuButtons/Weapon");
  ASSERT_TRUE(w.menus().CheckOpened());
  w.TapControl("LevelRow/Level1");
  EXPECT_FALSE(w.menus().CheckOpened());
  EXPECT_FALSE(w.At("Menus/WeaponMenu").ActiveSelf());
  EXPECT_TRUE(w.selection().GetWeaponSelectionScreenStatus());
  EXPECT_FALSE(w.menus().canOpen);
  // Earlier taps may have played this sound, so the check compares with a count taken here instead
  // of zero.
  int whooshes = w.Plays("Whoosh");
  w.TapControl("MenuButtons/Weapon");
  w.TapControl("MenuButtons/Level");
  EXPECT_FALSE(w.menus().CheckOpened()) << "the menu buttons do nothing";
  EXPECT_EQ(w.Plays("Whoosh"), whooshes) << "and play nothing";
}

TEST(LevelChange, BetweenArmedLevelsKeepsTheOpenMenuOnTheNewLevelsPages) {
  PlayWorld w;
  w.PickLaser();
  w.TapControl("LevelRow/Level1");
  w.TapControl("Windows/Selection/Kind0");  // in use: nothing happens
  // -1 means the level still has no kind: the Laser belongs to level 0 and cannot be chosen twice.
  EXPECT_EQ(w.weapons().GetLevelWeaponID(1), -1);
  w.prestige().upgradeLevels[0] = 1;
  w.selection().ClearWeaponSelection();
  w.TapControl("Windows/Selection/Kind1");
  ASSERT_EQ(w.weapons().GetLevelWeaponID(1), 1);
  w.TapControl("MenuButtons/Level");
  EXPECT_TRUE(w.At("Menus/LevelMenu/Level1").ActiveSelf());
  w.TapControl("LevelRow/Level0");
  EXPECT_TRUE(w.menus().CheckOpened()) << "both levels have a kind";
  EXPECT_TRUE(w.At("Menus/LevelMenu/Level0").ActiveSelf());
  EXPECT_FALSE(w.At("Menus/LevelMenu/Level1").ActiveSelf());
  EXPECT_TRUE(w.At("Menus/WeaponMenu/Kind0").ActiveSelf());
  EXPECT_FALSE(w.At("Menus/WeaponMenu/Kind1").ActiveSelf());
}

// The fixture has levels 0 and 1, so 5 and -1 miss the range on either side. Start-up has already
// used the silent first change, so an accepted id would have clicked.
TEST(LevelChange, IgnoresAnIdThatNamesNoLevel) {
  PlayWorld w;
  w.levels().ChangeLevel(5);
  w.levels().ChangeLevel(-1);
  EXPECT_EQ(w.levels().GetCurrentLevel(), 0);
  EXPECT_EQ(w.Plays("Click"), 0);
}

}  // namespace
}  // namespace sf::test
