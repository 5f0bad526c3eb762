/*
 * Checks the screen where a level's weapon kind is picked, in a PlayWorld with the real menus,
 * levels and weapons around it. The first prestige upgrade decides how many kinds are offered, and
 * a kind already standing on a level is shown but disabled. Picking one gives it to the level on
 * screen, starts that level's balls, closes the screen and updates the weapon button. Changing
 * level then shows or hides the screen by whether the new level has a kind.
 */
#include "progression/WeaponSelection.h"

#include <gtest/gtest.h>

#include <string>

#include "PlayFixture.h"
#include "platform/render/SpriteRenderer.h"

namespace sf::test {
namespace {

struct Shown {
  std::string text;
  bool enabled;
  bool lock;
};

// Reads one button as a player sees it. The lock is found by comparing the button's picture with
// the screen's lock picture, so "locked" and "disabled" are told apart: a kind in use is disabled
// without a lock.
Shown ButtonOf(PlayWorld& w, int id) {
  std::string path = "Windows/Selection/Kind" + std::to_string(id);
  GameObject& b = w.At(path);
  const Picture& image = b.FindChild("WeaponImage")->GetComponent<Image>()->picture;
  return {b.FindChild("WeaponText")->GetComponent<TextLabel>()->text, w.ButtonAt(path).IsEnabled(),
          image == w.selection().weaponLock};
}

TEST(WeaponSelection, ANewGameOffersTheLaserAlone) {
  PlayWorld w;
  EXPECT_TRUE(w.selection().GetWeaponSelectionScreenStatus()) << "the first level has no kind yet";
  Shown laser = ButtonOf(w, 0);
  EXPECT_EQ(laser.text, "Laser");
  EXPECT_TRUE(laser.enabled);
  EXPECT_EQ(w.At("Windows/Selection/Kind0/WeaponImage").GetComponent<Image>()->picture, w.selection().weaponSprites[0]);
  for (int id = 1; id < kWeaponCount; ++id) {
    Shown s = ButtonOf(w, id);
    EXPECT_EQ(s.text, "?") << id;
    EXPECT_FALSE(s.enabled) << id;
    EXPECT_TRUE(s.lock) << id;
  }
}

TEST(WeaponSelection, PrestigeUpgradeOneAtTwoOffersLaserGasAndGunButNotTheKindsInUse) {
  PlayWorld w;
  w.weapons().AssignWeaponTo(1, 0);  // the Laser stands on another level
  // The level is written directly, without a purchase, so ClearWeaponSelection has to be called
  // for the buttons to follow it.
  w.prestige().upgradeLevels[0] = 2;
  w.selection().ClearWeaponSelection();
  Shown laser = ButtonOf(w, 0), gas = ButtonOf(w, 1), gun = ButtonOf(w, 2);
  EXPECT_EQ(laser.text, "Laser");
  EXPECT_FALSE(laser.enabled) << "shown, but in use";
  EXPECT_FALSE(laser.lock);
  EXPECT_EQ(gas.text, "Gas");
  EXPECT_TRUE(gas.enabled);
  EXPECT_EQ(gun.text, "Gun");
  EXPECT_TRUE(gun.enabled);
  for (int id = 3; id < kWeaponCount; ++id) {
    Shown s = ButtonOf(w, id);
    EXPECT_EQ(s.text, "?") << id;
    EXPECT_FALSE(s.enabled) << id;
    EXPECT_TRUE(s.lock) << id;
  }
}

TEST(WeaponSelection, TheLastUpgradeLevelOffersEveryKindByItsName) {
  PlayWorld w;
  // Upgrade level n offers ids 0 to n: 2 gave the first three kinds, and 17 gives all eighteen.
  w.prestige().upgradeLevels[0] = 17;
  w.selection().ClearWeaponSelection();
  for (int id = 0; id < kWeaponCount; ++id) {
    Shown s = ButtonOf(w, id);
    EXPECT_EQ(s.text, kWeaponNames[size_t(id)]);
    EXPECT_TRUE(s.enabled);
  }
  EXPECT_EQ(ButtonOf(w, 9).text, "Dark Magic");
}

TEST(WeaponSelection, PickingAKindArmsTheLevelOnScreenAndClosesTheScreen) {
  PlayWorld w;
  w.PickLaser();
  EXPECT_EQ(w.Plays("Click"), 1);
  EXPECT_EQ(w.weapons().GetLevelWeaponID(0), 0);
  // The count is 1 before any waiting, so the drop comes from the pick itself and not from the
  // level's timer.
  EXPECT_EQ(w.balls().droppedCounts[0], 1) << "the first ball drops at once";
  EXPECT_FALSE(w.selection().GetWeaponSelectionScreenStatus());
  EXPECT_FALSE(w.ButtonAt("Windows/Selection/Kind0").IsEnabled());
  EXPECT_EQ(w.Get<Image>("MenuButtons/Weapon/Icon").picture, w.selection().weaponSprites[0])
      << "the weapon button shows the kind";
  EXPECT_TRUE(w.menus().canOpen);
  EXPECT_TRUE(w.At("Menus/WeaponMenu/Kind0").ActiveSelf());
  EXPECT_FALSE(w.At("Menus/WeaponMenu/Kind1").ActiveSelf());
  w.Wait(3.1);
  EXPECT_EQ(w.balls().droppedCounts[0], 2) << "and the level's drops go on";
}

TEST(WeaponSelection, ALevelWithAKindHidesTheScreenAndOneWithoutShowsIt) {
  PlayWorld w;
  w.PickLaser();
  w.levels().ChangeLevel(1);
  EXPECT_TRUE(w.selection().GetWeaponSelectionScreenStatus());
  // Level 1 has no kind yet, so the button falls back to the empty-spot picture; going back to
  // level 0 must restore the Laser's.
  EXPECT_EQ(w.Get<Image>("MenuButtons/Weapon/Icon").picture, w.Get<ButtonGraphics>("UISystem").weaponSpot);
  w.levels().ChangeLevel(0);
  EXPECT_FALSE(w.selection().GetWeaponSelectionScreenStatus());
  EXPECT_EQ(w.Get<Image>("MenuButtons/Weapon/Icon").picture, w.Get<ButtonGraphics>("UISystem").weaponSprites[0])
      << "the button shows the kind's picture, as when the kind was given";
}

}  // namespace
}  // namespace sf::test
