/*
 * Checks how taps on placed weapons and spots become marks, sales, purchases or nothing. A first
 * tap marks a weapon for selling, a later tap on the same weapon sells it once half a second has
 * passed, and a tap elsewhere moves or ends the mark. The tests send presses and releases through
 * PlayWorld and read the result from InteractWeapons' state, the sprites, the money and the sound
 * counts. Time matters throughout: waits of 0.3 or 0.4 s stay below the selling limit and 0.6 s
 * passes it.
 */
#include "progression/InteractWeapons.h"

#include <gtest/gtest.h>

#include <functional>

#include "PlayFixture.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"

namespace sf::test {
namespace {

/// A fresh game with the Laser on the first level, one weapon on the left spot and
/// money for more.
struct Armed : PlayWorld {
  // The order matters: the level needs a kind before its spot can be bought. The starting money
  // pays for the first weapon, and the 100 added afterwards covers further purchases.
  Armed() {
    PickLaser();
    TapSpot(kLeft);
    money().AddMoney(100, false);
  }
  // Valid only while a weapon stands on the left spot; after a sale WeaponOn returns null and this
  // would dereference it.
  GameObject& Laser() { return *WeaponOn(kLeft); }
  bool Marked() {
    return Laser().GetComponent<SpriteRenderer>()->picture == interact().weaponSelling &&
           Laser().FindChild("Radius")->GetComponent<SpriteRenderer>()->visible;
  }
  // Stricter than the opposite of Marked(): a weapon with its picture restored but its radius
  // still showing fails both. The template supplies the picture to compare with.
  bool LooksAsPlaced() {
    return Laser().GetComponent<SpriteRenderer>()->picture == scene().FindTemplate("Laser")->GetComponent<SpriteRenderer>()->picture &&
           !Laser().FindChild("Radius")->GetComponent<SpriteRenderer>()->visible;
  }
};

TEST(WeaponTaps, AFirstTapMarksAWeaponWithTheSellingPictureAndItsRadius) {
  Armed w;
  ASSERT_TRUE(w.LooksAsPlaced());
  w.TapWeaponOn(PlayWorld::kLeft);
  EXPECT_TRUE(w.interact().isSelling);
  EXPECT_EQ(w.interact().curSellingWeapon, w.Laser().Handle());
  EXPECT_TRUE(w.Marked());
  EXPECT_EQ(w.Plays("Coin"), 0);
}

// A marked weapon shows the coin alone: its barrel and the barrel's flash are hidden and
// the coin draws above them; the mark's end gives every part back as it was.
TEST(WeaponTaps, AMarkedWeaponShowsTheCoinAloneUntilTheMarkEnds) {
  Armed w;
  SpriteRenderer& body = *w.Laser().GetComponent<SpriteRenderer>();
  SpriteRenderer& barrel = *w.Laser().FindChild("Barrel")->GetComponent<SpriteRenderer>();
  SpriteRenderer& flash = *w.Laser().FindChild("Barrel")->FindChild("Flash")->GetComponent<SpriteRenderer>();
  // Remembered before the mark, which raises the order to draw the coin above the flash.
  const int placedOrder = body.sortingOrder;
  w.TapWeaponOn(PlayWorld::kLeft);
  ASSERT_TRUE(w.Marked());
  EXPECT_FALSE(barrel.visible);
  EXPECT_FALSE(flash.visible);
  EXPECT_GT(body.sortingOrder, flash.sortingOrder);
  w.Tap(w.ScreenOf(Vec2{0, -3}));  // empty space: the mark ends
  ASSERT_TRUE(w.LooksAsPlaced());
  EXPECT_TRUE(barrel.visible);
  EXPECT_TRUE(flash.visible);
  EXPECT_EQ(body.sortingOrder, placedOrder);
  // Sold while marked: the spot comes back drawn, with its price.
  w.TapWeaponOn(PlayWorld::kLeft);
  w.Wait(0.6);
  w.TapWeaponOn(PlayWorld::kLeft);
  ASSERT_EQ(w.WeaponOn(PlayWorld::kLeft), nullptr);
  EXPECT_TRUE(w.Spot(PlayWorld::kLeft).GetComponent<SpriteRenderer>()->visible);
  EXPECT_TRUE(w.Cost(PlayWorld::kLeft).visible);
}

// The taps come at roughly 0, 0.4, 0.8 and 1.4 s. Both gaps of 0.4 s are too short and restart the
// wait, so only the last tap, 0.6 s after the one before it, sells.
TEST(WeaponTaps, ASecondTapSellsOnlyAfterHalfASecond) {
  Armed w;
  w.TapWeaponOn(PlayWorld::kLeft);
  w.Wait(0.4);
  w.TapWeaponOn(PlayWorld::kLeft);
  ASSERT_NE(w.WeaponOn(PlayWorld::kLeft), nullptr) << "0.4 s is too soon";
  EXPECT_TRUE(w.Marked()) << "it stays marked";
  // Not compared with zero, because a tap spans two frames and a little time may already have run
  // since the restart.
  EXPECT_LT(w.interact().selectTime, 0.05f) << "and the wait starts again";
  w.Wait(0.4);
  w.TapWeaponOn(PlayWorld::kLeft);
  ASSERT_NE(w.WeaponOn(PlayWorld::kLeft), nullptr) << "0.8 s after the first tap, but 0.4 s after the last";
  w.Wait(0.6);
  double before = w.money().GetMoneyAmount();
  w.TapWeaponOn(PlayWorld::kLeft);
  EXPECT_EQ(w.WeaponOn(PlayWorld::kLeft), nullptr) << "0.6 s sells it";
  EXPECT_NEAR(w.money().GetMoneyAmount() - before, 7 / 1.5 * 0.5, 1e-9);
  EXPECT_EQ(w.Plays("Coin"), 1);
  EXPECT_FALSE(w.interact().isSelling);
  EXPECT_TRUE(w.interact().curSellingWeapon.IsNull());
}

TEST(WeaponTaps, ATapOnAnotherWeaponMovesTheMarkAndRestartsTheWait) {
  Armed w;
  w.TapSpot(PlayWorld::kRight);
  GameObject& right = *w.WeaponOn(PlayWorld::kRight);
  w.TapWeaponOn(PlayWorld::kLeft);
  // Long enough to sell the left weapon. If this wait carried over to the right one, the tap 0.3 s
  // after the mark moved would find about 0.9 s and sell it.
  w.Wait(0.6);
  w.TapWeaponOn(PlayWorld::kRight);
  EXPECT_TRUE(w.LooksAsPlaced()) << "the first weapon gets its own picture back";
  EXPECT_EQ(w.interact().curSellingWeapon, right.Handle());
  EXPECT_TRUE(right.FindChild("Radius")->GetComponent<SpriteRenderer>()->visible);
  w.Wait(0.3);
  w.TapWeaponOn(PlayWorld::kRight);
  EXPECT_NE(w.WeaponOn(PlayWorld::kRight), nullptr) << "its wait began with the tap on it";
}

TEST(WeaponTaps, ATapThatEndsElsewhereBuysNothingAndEndsTheSelection) {
  Armed w;
  w.TapWeaponOn(PlayWorld::kLeft);
  Vec2 empty = w.ScreenOf(Vec2{0, -3});
  // Press and Release are sent separately because Tap would use the same point for both.
  w.Press(w.ScreenOfSpot(PlayWorld::kRight));
  w.Release(empty);
  EXPECT_EQ(w.WeaponOn(PlayWorld::kRight), nullptr) << "began on the spot, ended on nothing";
  // The one sound comes from the purchase in Armed's constructor.
  EXPECT_EQ(w.Plays("WeaponSet"), 1) << "only the first purchase sounded";
  EXPECT_FALSE(w.interact().isSelling);
  EXPECT_TRUE(w.LooksAsPlaced());

  // Marked again, since the previous gesture ended the selection and the next check needs one to
  // end.
  w.TapWeaponOn(PlayWorld::kLeft);
  w.Press(w.ScreenOf(w.Laser()));
  w.Release(w.ScreenOfSpot(PlayWorld::kRight));
  EXPECT_EQ(w.WeaponOn(PlayWorld::kRight), nullptr) << "began on the weapon, ended on the spot";
  EXPECT_FALSE(w.interact().isSelling);

  w.Press(empty);
  w.Release(w.ScreenOfSpot(PlayWorld::kRight));
  EXPECT_EQ(w.WeaponOn(PlayWorld::kRight), nullptr) << "began on nothing, ended on the spot";
}

TEST(WeaponTaps, ATapOnEmptySpaceEndsTheSelection) {
  Armed w;
  w.TapWeaponOn(PlayWorld::kLeft);
  // By now a tap on the weapon would sell it, so its survival below shows that the tap on empty
  // space discarded the elapsed wait.
  w.Wait(0.6);
  w.Tap(w.ScreenOf(Vec2{0, -3}));
  EXPECT_FALSE(w.interact().isSelling);
  EXPECT_TRUE(w.LooksAsPlaced());
  w.TapWeaponOn(PlayWorld::kLeft);
  EXPECT_NE(w.WeaponOn(PlayWorld::kLeft), nullptr) << "the next tap marks it anew";
}

TEST(WeaponTaps, ABallOverASpotDoesNotSwallowTheTap) {
  Armed w;
  GameObject& spot = w.Spot(PlayWorld::kRight);
  GameObject& ball = w.scene().Instantiate(*w.scene().FindTemplate("Ball"), spot.WorldPosition(), &w.At("Levels/LevelPochinko"));
  // Static, so the ball stays over the spot instead of falling away during the frames before and
  // during the tap.
  ball.AddComponent<RigidBody>().type = BodyType::Static;
  w.engine().RunSteps(1);
  w.TapSpot(PlayWorld::kRight);
  EXPECT_NE(w.WeaponOn(PlayWorld::kRight), nullptr);
}

struct WindowCase {
  const char* what;
  std::function<void(PlayWorld&)> open, close;
};

TEST(WeaponTaps, EveryOpenWindowSwallowsTapsWhileTheSellingWaitRuns) {
  // The returned lambda captures by value because it runs after this call has returned, when the
  // parameters are gone.
  auto shown = [](const char* path, bool on) { return [=](PlayWorld& w) { w.At(path).SetActive(on); }; };
  const WindowCase cases[] = {
      {"selection screen", shown("Windows/Selection", true), shown("Windows/Selection", false)},
      {"upgrade menu", [](PlayWorld& w) { w.menus().OpenUpgradeMenu(0); }, [](PlayWorld& w) { w.menus().CloseUpgradeMenu(); }},
      {"settings", shown("Windows/Settings", true), shown("Windows/Settings", false)},
      {"offline income", shown("Windows/Offline", true), shown("Windows/Offline", false)},
      {"tutorial", [](PlayWorld& w) { w.tutorial().isPlaying = true; }, [](PlayWorld& w) { w.tutorial().isPlaying = false; }},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.what);
    Armed w;
    w.TapWeaponOn(PlayWorld::kLeft);
    c.open(w);
    w.TapSpot(PlayWorld::kRight);
    EXPECT_EQ(w.WeaponOn(PlayWorld::kRight), nullptr) << "no purchase";
    EXPECT_EQ(w.Plays("WeaponSet"), 1) << "and no placement sound";
    // The wait passes the limit while the window is open. The swallowed tap must neither sell nor
    // restart it, or the first tap after closing would come too soon to sell.
    w.Wait(0.6);
    w.TapWeaponOn(PlayWorld::kLeft);
    EXPECT_NE(w.WeaponOn(PlayWorld::kLeft), nullptr) << "no sale";
    EXPECT_TRUE(w.Marked());
    c.close(w);
    w.TapWeaponOn(PlayWorld::kLeft);
    EXPECT_EQ(w.WeaponOn(PlayWorld::kLeft), nullptr) << "the wait ran on behind the window";
  }
}

TEST(WeaponTaps, TapsOnTheSelectionScreenNeverReachTheWorld) {
  PlayWorld w;
  w.At("Windows/Selection").SetActive(false);
  // Assigned directly, so the lack of a kind cannot be what stops the purchase below.
  w.weapons().AssignWeaponTo(0, 0);
  // A spot right under the shown selection panel.
  Vec2 under = w.Get<Camera>("Camera").ScreenToWorld(w.ScreenOfControl("Windows/Selection"));
  // Puts the spot at the world point behind the panel's centre, so the tap hits both and only the
  // panel can keep it from the spot.
  w.Spot(PlayWorld::kLeft).SetWorldPosition({under.x, under.y, 0});
  w.engine().RunSteps(1);
  w.At("Windows/Selection").SetActive(true);
  w.TapSpot(PlayWorld::kLeft);
  EXPECT_EQ(w.WeaponOn(PlayWorld::kLeft), nullptr);
}

}  // namespace
}  // namespace sf::test
