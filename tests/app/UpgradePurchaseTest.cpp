// Upgrade purchases in the shipped game: what a player's tap on a buy button does to
// the weapons standing on the courses, and to those placed later.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/WeaponPlacement.h"
#include "core/GameSettings.h"
#include "core/MoneySystem.h"
#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "progression/LevelUpgrades.h"
#include "progression/WeaponUpgrades.h"
#include "weapons/Laser.h"

namespace sf {
namespace {

// One engine step is run before the session is handed out, so tests look at a scene that has
// already ticked once. The fixed seed keeps runs repeatable.
std::unique_ptr<GameSession> ShippedGame() {
  GameSession::Config c;
  c.dataDir = SHRINKFALL_DATA_DIR;
  c.seed = 1;
  auto session = std::make_unique<GameSession>(c);
  session->GetEngine().RunSteps(1);
  return session;
}

// A tagged object without a Laser component is left out, so it shows up as a shortfall in the
// count the test compares.
std::vector<Laser*> Lasers(Scene& scene) {
  std::vector<Laser*> out;
  for (GameObject* o : scene.FindAllWithTag("WeaponLaser"))
    if (Laser* l = o->GetComponent<Laser>()) out.push_back(l);
  return out;
}

// Needs a child named BallCheck with a CircleCollider on it; neither lookup is checked for null.
float TriggerRadius(Laser& laser) {
  return laser.Object().FindChild("BallCheck")->GetComponent<CircleCollider>()->Radius();
}

TEST(UpgradePurchase, ReachesWeaponsPlacedBeforeAndAfterIt) {
  auto session = ShippedGame();
  Engine& engine = session->GetEngine();
  Scene& scene = engine.GetScene();
  std::string error;
  int before = PlaceWeapons(engine, 0, 0, error);
  ASSERT_GT(before, 0) << error;
  engine.RunSteps(1);
  // Read before the purchase, as the yardstick for every trigger radius below.
  const float base = engine.Find<const GameSettings>()->laserRange;

  auto* money = scene.Find("MoneySystem")->GetComponent<MoneySystem>();
  money->AddMoney(100, false);
  // Taken after the 100 is added, so the price check does not depend on the starting money. The
  // two purchases below cost 10 and 5 at their first level.
  const double start = money->GetMoneyAmount();
  // Pages count tracks from 1, while TrackStep counts from 0: Track2 here is TrackStep(id, 1)
  // below.
  auto* buy = scene.FindPath("UpgradeMenus/WeaponMenu/Pages/Kind0/Track2/Buy")->GetComponent<Button>();
  auto* dps = scene.FindPath("UpgradeMenus/WeaponMenu/Pages/Kind0/DPS")->GetComponent<TextLabel>();
  ASSERT_TRUE(buy->IsEnabled());
  buy->Click();
  EXPECT_DOUBLE_EQ(money->GetMoneyAmount(), start - 10) << "the Laser's range starts at 10";
  scene.FindPath("UpgradeMenus/WeaponMenu/Pages/Kind0/Track1/Buy")->GetComponent<Button>()->Click();
  EXPECT_NE(dps->text.find("Estimated DPS: "), std::string::npos);
  // Kept as a copy, to show at the end that placing more weapons leaves the estimate alone.
  std::string afterDamage = dps->text;

  int after = PlaceWeapons(engine, 1, 0, error);
  ASSERT_GT(after, 0) << error;
  engine.RunSteps(1);
  auto lasers = Lasers(scene);
  // Holds only if no laser stood in the scene before the first placement.
  ASSERT_EQ(int(lasers.size()), before + after);
  for (Laser* l : lasers) {
    EXPECT_FLOAT_EQ(l->rangeIncrease, TrackStep(Laser::kWeaponId, 1));
    EXPECT_FLOAT_EQ(l->DPSIncrease, TrackStep(Laser::kWeaponId, 0));
    // One level of range adds 0.1, and it must reach the collider that detects balls, not just the
    // field.
    EXPECT_FLOAT_EQ(TriggerRadius(*l), base + 0.1f);
  }
  // The estimate moved with the damage track: laserDPS + 0.5.
  WeaponUpgrades& upgrades = *scene.Find("UISystem")->GetComponent<WeaponUpgrades>();
  EXPECT_FLOAT_EQ(upgrades.EstimatedDps(0), engine.Find<const GameSettings>()->laserDPS + 0.5f);
  EXPECT_EQ(afterDamage, dps->text);
}

// Every buy button of both menus, each kind's and each level's three tracks: the button
// on the page the shop redraws as track n of id i buys that track of that id, on that
// shop and no other.
TEST(UpgradePurchase, EveryBuyButtonBuysItsOwnTrackOfItsOwnKindOrLevel) {
  auto session = ShippedGame();
  Scene& scene = session->GetEngine().GetScene();
  GameObject* ui = scene.Find("UISystem");
  ASSERT_NE(ui, nullptr);
  struct Menu { UpgradeShop* shop; const char* component; std::string page; };
  const Menu menus[] = {{ui->GetComponent<WeaponUpgrades>(), "WeaponUpgrades", "UpgradeMenus/WeaponMenu/Pages/Kind"},
                        {ui->GetComponent<LevelUpgrades>(), "LevelUpgrades", "UpgradeMenus/LevelMenu/Pages/Level"}};
  for (const Menu& m : menus) {
    ASSERT_NE(m.shop, nullptr) << m.component;
    // Pointers to the shop's three lists, so that track n is read from slot n - 1.
    const std::vector<ObjectHandle>* buttons[] = {&m.shop->upgrade1Buttons, &m.shop->upgrade2Buttons,
                                                  &m.shop->upgrade3Buttons};
    for (int track = 1; track <= 3; ++track) {
      // An assertion, because the loop below indexes the list up to 17.
      ASSERT_EQ(buttons[track - 1]->size(), size_t(18)) << m.component << " track " << track;
      for (int id = 0; id < 18; ++id) {
        std::string where = std::string(m.component) + " id " + std::to_string(id) + " track " + std::to_string(track);
        std::string path = m.page + std::to_string(id) + "/Track" + std::to_string(track) + "/Buy";
        GameObject* o = scene.Get((*buttons[track - 1])[size_t(id)]);
        ASSERT_NE(o, nullptr) << where;
        // Compares identity, not looks: the button in the shop's list must be the very object
        // found by path. For id 4 and track 2 of the weapon menu that path ends in
        // Kind4/Track2/Buy.
        EXPECT_EQ(o, scene.FindPath(path)) << where << ": the shop redraws a button off its page";
        auto* button = o->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << where;
        // Exactly one action, since a second one could make a single tap do more than this
        // purchase.
        ASSERT_EQ(button->Actions().size(), size_t(1)) << where;
        const UiAction& a = button->Actions()[0];
        EXPECT_EQ(a.target, "UISystem") << where;
        EXPECT_EQ(a.component, m.component) << where;
        EXPECT_EQ(a.action, "BuyUpgrade" + std::to_string(track)) << where;
        // Checked apart from the value, so that the 0 for id 0 must be one that was really set.
        EXPECT_TRUE(a.hasValue) << where;
        EXPECT_EQ(a.value, id) << where;
      }
    }
  }
}

}  // namespace
}  // namespace sf
