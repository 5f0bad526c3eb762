// The pulsing ring on the cheapest thing the player can afford, in the shipped scene:
// a free kind first, then a spot, a menu button, a buy button in an open menu; one
// ring at a time, moving with the money.
#include "progression/PurchaseHighlight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "ShippedGame.h"
#include "core/MoneySystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "progression/LevelUpgrades.h"
#include "progression/WeaponUpgrades.h"
#include "progression/WeaponSystem.h"

namespace sf::test {
namespace {

struct Shopping : ShippedGame {
  PurchaseHighlight& highlight() { return Get<PurchaseHighlight>("PurchaseHighlight"); }
  GameObject* Target() { return highlight().Target(); }
  void Money(double amount) {
    Get<MoneySystem>("MoneySystem").SetMoney(amount);
    engine().RunSteps(1);
  }
  /// The UI rings and world rings drawn now.
  int RingsShown() {
    int n = 0;
    if (GameObject* ring = scene().FindPath("SpotRing"))
      n += ring->GetComponent<SpriteRenderer>()->visible ? 1 : 0;
    for (GameObject* o : scene().AllActive())
      if (o->Name() == "Ring" && o->GetComponent<UiRect>()) n++;
    return n;
  }
  bool IsSpot(GameObject* o) { return o && o->Layer() == engine().Physics().LayerFromName("WeaponSpot"); }
  void TapWorld(GameObject& o) {
    Vec2 at = *UiSystem::ScreenPointOf(o, &Get<Camera>("Camera"));
    engine().GetInput().PointerDown(1, at);
    engine().RunSteps(1);
    engine().GetInput().PointerUp(1, at);
    engine().RunSteps(1);
  }
};

TEST(PurchaseHighlight, AFreshGamePointsAtTheFreeLaser) {
  Shopping g;
  g.engine().RunSteps(1);
  ASSERT_EQ(g.Target(), &g.At("WeaponSelection/Kind0"));
  EXPECT_EQ(g.highlight().TargetPrice(), 0);
  EXPECT_EQ(g.RingsShown(), 1);
  // Drawn around the button, a little larger than it.
  GameObject* ring = g.At("WeaponSelection/Kind0").FindChild("Ring");
  ASSERT_NE(ring, nullptr);
  UiBox box = *UiRect::BoxOf(*ring), button = *UiRect::BoxOf(g.At("WeaponSelection/Kind0"));
  EXPECT_NEAR(box.Center().x, button.Center().x, 0.5f);
  EXPECT_NEAR(box.Center().y, button.Center().y, 0.5f);
  EXPECT_GE(box.size.x, button.size.x);
  EXPECT_LE(box.size.x, button.size.x + 20);
}

TEST(PurchaseHighlight, MovesWithTheMoneyToTheCheapestStepInView) {
  Shopping g;
  g.Click("WeaponSelection/Kind0");
  g.Money(0);
  EXPECT_EQ(g.Target(), nullptr) << "nothing affordable, nothing lit";
  EXPECT_EQ(g.RingsShown(), 0);

  // $5 buys a weapon: an empty spot of the course on screen wears the ring.
  g.Money(5);
  GameObject* spot = g.Target();
  ASSERT_TRUE(g.IsSpot(spot));
  EXPECT_EQ(g.highlight().TargetPrice(), 5);
  EXPECT_EQ(g.RingsShown(), 1);
  EXPECT_LT(spot->WorldPosition().x, 15) << "a spot of the first course";

  // Bought: the next weapon costs 7, so $5 now leads to an upgrade menu: the one
  // whose cheapest track costs least.
  g.TapWorld(*spot);
  ASSERT_EQ(g.Get<WeaponSystem>("WeaponSystem").GetBoughtCount(), 1);
  g.Money(5);
  auto& levelShop = g.Get<LevelUpgrades>("UISystem");
  auto& weaponShop = g.Get<WeaponUpgrades>("UISystem");
  const double levelPrices[] = {levelShop.upgrade1Prices[0], levelShop.upgrade2Prices[0], levelShop.upgrade3Prices[0]};
  const double weaponPrices[] = {weaponShop.upgrade1Prices[0], weaponShop.upgrade2Prices[0],
                                 weaponShop.upgrade3Prices[0]};
  const double cheapestLevel = *std::min_element(std::begin(levelPrices), std::end(levelPrices));
  const double cheapestWeapon = *std::min_element(std::begin(weaponPrices), std::end(weaponPrices));
  const bool weaponMenu = cheapestWeapon <= cheapestLevel;  // a tie goes to the weapon menu
  const std::string menuButton = weaponMenu ? "MenuButtons/WeaponButton" : "MenuButtons/LevelButton";
  ASSERT_LE(std::min(cheapestLevel, cheapestWeapon), 5);
  EXPECT_EQ(g.Target(), &g.At(menuButton));
  EXPECT_EQ(g.highlight().TargetPrice(), std::min(cheapestLevel, cheapestWeapon));
  EXPECT_EQ(g.RingsShown(), 1) << "the spot's ring went out";

  // With the menu open, the ring sits on the cheapest track's own buy button.
  g.Click(menuButton);
  g.engine().RunSteps(1);
  const double* prices = weaponMenu ? weaponPrices : levelPrices;
  const int track = int(std::min_element(prices, prices + 3) - prices);
  const auto& buttons = weaponMenu ? std::array{&weaponShop.upgrade1Buttons, &weaponShop.upgrade2Buttons,
                                                &weaponShop.upgrade3Buttons}
                                   : std::array{&levelShop.upgrade1Buttons, &levelShop.upgrade2Buttons,
                                                &levelShop.upgrade3Buttons};
  GameObject* buy = g.scene().Get((*buttons[size_t(track)])[0]);
  ASSERT_EQ(g.Target(), buy);
  GameObject* ring = nullptr;
  for (ObjectHandle h : buy->Children())
    if (GameObject* c = g.scene().Get(h); c && c->Name() == "Ring") ring = c;
  ASSERT_NE(ring, nullptr) << "the ring follows its button";
  EXPECT_TRUE(ring->ActiveInHierarchy());
  EXPECT_EQ(g.RingsShown(), 1);

  // More money, a richer choice: still the cheapest one.
  g.Money(1e6);
  EXPECT_EQ(g.highlight().TargetPrice(), prices[track]) << "a richer choice, still the cheapest";
  g.Money(prices[track] - 1);
  EXPECT_EQ(g.Target(), nullptr);
  EXPECT_EQ(g.RingsShown(), 0);
}

// A long price widens its spot's ring into a tag; the pulsing ring goes round the
// tag, not through it.
TEST(PurchaseHighlight, TheSpotRingGoesRoundAPriceTagAsWideAsItsPrice) {
  Shopping g;
  g.Click("WeaponSelection/Kind0");
  auto& weapons = g.Get<WeaponSystem>("WeaponSystem");
  weapons.LoadValues(std::vector<bool>(weapons.weaponsUnused.size(), false), 40, 15.08e9);  // "$15.08B"
  // The upgrades dearer still, so the weapon is the cheapest step.
  auto& levelShop = g.Get<LevelUpgrades>("UISystem");
  auto& weaponShop = g.Get<WeaponUpgrades>("UISystem");
  for (auto* prices : {&levelShop.upgrade1Prices, &levelShop.upgrade2Prices, &levelShop.upgrade3Prices,
                       &weaponShop.upgrade1Prices, &weaponShop.upgrade2Prices, &weaponShop.upgrade3Prices})
    (*prices)[0] = 1e12;
  g.Money(2e10);
  GameObject* spot = g.Target();
  ASSERT_TRUE(g.IsSpot(spot));
  Vec2 tag = spot->GetComponent<SpriteRenderer>()->picture.GetBounds().Size();
  EXPECT_GT(tag.x, 2 * tag.y) << "a tag, no longer a round ring";
  GameObject& ring = g.At("SpotRing");
  for (int frame = 0; frame < 60; frame += 7) {  // through its pulse
    Vec2 drawn = ring.GetComponent<SpriteRenderer>()->picture.GetBounds().Size();
    drawn = {drawn.x * ring.LossyScale().x, drawn.y * ring.LossyScale().y};
    EXPECT_GT(drawn.x, tag.x);
    EXPECT_GT(drawn.y, tag.y);
    g.engine().RunSteps(7);
  }
}

}  // namespace
}  // namespace sf::test
