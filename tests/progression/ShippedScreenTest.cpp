// The shipped scene's screen as a new player meets it: the level row, the spots the
// player taps, the windows over the course.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "app/GameSession.h"
#include "core/Catalogue.h"
#include "platform/ui/Button.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Panel.h"
#include "core/CheckFinish.h"
#include "platform/render/PictureRaster.h"
#include "platform/render/PicturesApart.h"
#include "platform/render/RenderPicture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "presentation/Tutorial.h"
#include "services/TapRefusal.h"
#include "platform/ui/Image.h"
#include "progression/ButtonGraphics.h"
#include "progression/LevelSystem.h"
#include "progression/PrestigeUpgrades.h"
#include "progression/UpgradeSystem.h"
#include "progression/WeaponSelection.h"
#include "progression/WeaponSystem.h"
#include "platform/physics/Physics.h"

namespace sf {
namespace {

class ShippedScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSession::Config c;
    c.dataDir = SHRINKFALL_DATA_DIR;
    c.seed = 1;
    session = std::make_unique<GameSession>(c);
    session->GetEngine().RunSteps(1);
    // The tutorial question a fresh game asks first is declined: the screen under it.
    Get<Tutorial>("UISystem").EndTutorial();
  }
  Scene& scene() { return session->GetEngine().GetScene(); }
  template <class T>
  T& Get(const char* name) {
    GameObject* o = scene().Find(name);
    if (!o || !o->GetComponent<T>()) throw std::runtime_error(std::string("no ") + name);
    return *o->GetComponent<T>();
  }
  /// The world area between the top bar and the bottom bars, in design units.
  static bool InWorldArea(Vec2 p) { return p.x > 10 && p.x < 530 && p.y > 100 && p.y < 760; }
  std::unique_ptr<GameSession> session;
};

TEST_F(ShippedScreen, TheLevelRowHasALivePictureOfTheFirstLevelAndLocksTheRest) {
  LevelSystem& levels = Get<LevelSystem>("LevelSystem");
  ASSERT_EQ(levels.levelButtons.size(), size_t(kLevelCount));
  ASSERT_EQ(levels.levels.size(), size_t(kLevelCount));
  for (int l = 0; l < kLevelCount; ++l) {
    SCOPED_TRACE(kLevelNames[size_t(l)]);
    GameObject* button = scene().Get(levels.levelButtons[size_t(l)]);
    GameObject* root = scene().Get(levels.levels[size_t(l)]);
    ASSERT_TRUE(button && root);
    EXPECT_EQ(root->Name(), kLevelNames[size_t(l)]);
    EXPECT_EQ(button->GetComponent<Button>()->IsEnabled(), l == 0) << "only the first level is open at a new game";
    GameObject* picture = button->FindChild("Picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->ActiveSelf(), l == 0);
    GameObject* camera = scene().Get(picture->GetComponent<RenderPicture>()->camera);
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->WorldPosition().x, root->WorldPosition().x) << "each picture shows its own level";
  }
}

TEST_F(ShippedScreen, EverySpotIsATaggedWeaponSpotWithAPriceInTheViewOfItsLevel) {
  WeaponSystem& weapons = Get<WeaponSystem>("WeaponSystem");
  LevelSystem& levels = Get<LevelSystem>("LevelSystem");
  ASSERT_LE(weapons.weaponsUnused.size(), WeaponSystem::kMaxSpots);
  int spotLayer = session->GetEngine().Physics().LayerFromName("WeaponSpot");
  const Camera& cam = *scene().Get(levels.cam)->GetComponent<Camera>();
  for (size_t i = 0; i < weapons.weaponsUnused.size(); ++i) {
    GameObject* spot = scene().Get(weapons.weaponsUnused[i]);
    ASSERT_NE(spot, nullptr) << i;
    SCOPED_TRACE(spot->Tag() + " spot " + std::to_string(i));
    EXPECT_EQ(spot->Name(), "WeaponUnused");
    EXPECT_EQ(spot->Layer(), spotLayer);
    int level = LevelIdFromName(spot->Tag());
    ASSERT_GE(level, 0);
    bool under = false;
    for (GameObject* o = spot->Parent(); o; o = o->Parent()) under = under || o->Handle() == levels.levels[size_t(level)];
    EXPECT_TRUE(under) << "a spot belongs to the level its tag names";
    ASSERT_NE(spot->FindChild("Canvas"), nullptr);
    EXPECT_NE(spot->FindChild("Canvas")->FindChild("Cost"), nullptr);
    levels.ChangeLevel(level);
    Vec2 at = cam.WorldToScreen(spot->WorldPosition().XY());
    EXPECT_TRUE(InWorldArea(at)) << at.x << ", " << at.y;
    GameObject* control = session->GetEngine().Ui().ControlAt(at);
    bool onSelection = false;
    for (GameObject* o = control; o; o = o->Parent()) onSelection = onSelection || o->Name() == "WeaponSelection";
    EXPECT_TRUE(!control || onSelection) << "no bar or button covers it: " << control->Name();
  }
}

TEST_F(ShippedScreen, TheSelectionScreenAndTheMenusCoverTheCourseButNotTheBars) {
  auto box = [&](const char* path) { return *UiRect::BoxOf(*scene().FindPath(path)); };
  for (const char* window : {"WeaponSelection", "UpgradeMenus/WeaponMenu", "UpgradeMenus/LevelMenu"}) {
    SCOPED_TRACE(window);
    UiBox b = box(window);
    EXPECT_GE(b.min.y, box("HUD").Max().y - 1);
    EXPECT_LE(b.Max().y, box("MenuButtons").min.y + 1);
  }
  EXPECT_TRUE(Get<WeaponSelection>("UISystem").GetWeaponSelectionScreenStatus());
}

TEST_F(ShippedScreen, BallsBumpIntoWeapons) {
  PhysicsWorld& physics = session->GetEngine().Physics();
  EXPECT_TRUE(physics.LayersCollide(physics.LayerFromName("Weapon"), physics.LayerFromName("Ball")));
  EXPECT_FALSE(physics.LayersCollide(physics.LayerFromName("WeaponSpot"), physics.LayerFromName("Ball")));
}

// The weapon menu's button shows the kind of the level on screen, whole (a turret with
// its barrel), the same when the player comes back to the level as when the kind was
// given.
TEST_F(ShippedScreen, TheWeaponMenuButtonShowsTheWholeKindAfterComingBackToItsLevel) {
  LevelSystem& levels = Get<LevelSystem>("LevelSystem");
  WeaponSystem& weapons = Get<WeaponSystem>("WeaponSystem");
  const ButtonGraphics& graphics = Get<ButtonGraphics>("UISystem");
  GameObject* icon = scene().FindPath("MenuButtons/WeaponButton/Icon");
  ASSERT_NE(icon, nullptr);
  const Picture& shown = icon->GetComponent<Image>()->picture;
  for (int k = 0; k < kWeaponCount; ++k) {
    levels.ChangeLevel(k);
    weapons.AssignWeapon(k);
    EXPECT_EQ(shown, graphics.weaponSprites[size_t(k)]) << "kind " << k << " given";
  }
  for (int k = 0; k < kWeaponCount; ++k) {
    levels.ChangeLevel(k);
    EXPECT_EQ(shown, graphics.weaponSprites[size_t(k)]) << "back on the level of kind " << k;
  }
}

// The two menu buttons look live only while the course on screen has a kind (the
// menus open only then): dimmed on a fresh game, live once the Laser is chosen, dimmed
// again on a course without a kind, live again back on the Laser's course.
TEST_F(ShippedScreen, TheMenuButtonsAreEnabledOnlyOnACourseWithAKind) {
  auto enabled = [&](const char* path) {
    GameObject* o = scene().FindPath(path);
    return o && o->GetComponent<Button>() && o->GetComponent<Button>()->IsEnabled();
  };
  const char* buttons[] = {"MenuButtons/WeaponButton", "MenuButtons/LevelButton"};
  for (const char* b : buttons) EXPECT_FALSE(enabled(b)) << b << " on a fresh game";
  Get<WeaponSelection>("UISystem").SelectWeapon(0);
  for (const char* b : buttons) EXPECT_TRUE(enabled(b)) << b << " after choosing the Laser";
  LevelSystem& levels = Get<LevelSystem>("LevelSystem");
  levels.ChangeLevel(1);
  for (const char* b : buttons) EXPECT_FALSE(enabled(b)) << b << " on a course without a kind";
  scene().FindPath(buttons[0])->GetComponent<Button>()->Click();
  EXPECT_FALSE(Get<UpgradeSystem>("UISystem").CheckOpened());
  levels.ChangeLevel(0);
  for (const char* b : buttons) EXPECT_TRUE(enabled(b)) << b << " back on the Laser's course";
}

// A tap on a prestige upgrade's buy button the points do not reach buys nothing and
// is answered by the red shake over that button, gone after a moment.
TEST_F(ShippedScreen, AnUnaffordablePrestigeUpgradeTapShakesItsButtonAndBuysNothing) {
  PrestigeUpgrades& shop = Get<PrestigeUpgrades>("UISystem");
  const TapRefusal& refusal = Get<TapRefusal>("LockNote");
  shop.OpenPrestigeUpgrades();
  GameObject* buy = scene().FindPath("PrestigeShop/Upgrade2/Buy");
  ASSERT_NE(buy, nullptr);
  ASSERT_FALSE(buy->GetComponent<Button>()->IsEnabled()) << "no points on a fresh game";
  EXPECT_FALSE(refusal.IsShown());
  buy->GetComponent<Button>()->Click();
  EXPECT_EQ(shop.GetUpgradeLevel(1), 0);
  EXPECT_DOUBLE_EQ(shop.GetUpgradeCost(1), 1);
  ASSERT_TRUE(refusal.IsShown());
  auto frame = UiRect::BoxOf(*refusal.Frame()), button = UiRect::BoxOf(*buy);
  ASSERT_TRUE(frame && button);
  EXPECT_NEAR(frame->Center().x, button->Center().x, refusal.shake + 0.01f);
  EXPECT_NEAR(frame->Center().y, button->Center().y, 0.01f);
  EXPECT_GT(frame->size.x, button->size.x);
  session->GetEngine().RunSteps(60);
  EXPECT_FALSE(refusal.IsShown());
  EXPECT_FALSE(refusal.Frame()->ActiveInHierarchy());
}

// The debug panel (shown with --debug-tools) leaves the boost button, the weapon
// selection, the menu buttons and the menus' buy buttons in reach.
TEST_F(ShippedScreen, TheDebugPanelCoversNoControlOfTheScreenUnderIt) {
  GameObject* tools = scene().FindPath("DebugTools");
  ASSERT_NE(tools, nullptr);
  tools->SetActive(true);
  UiSystem& ui = session->GetEngine().Ui();
  auto expectInReach = [&](const char* path) {
    GameObject* control = scene().FindPath(path);
    ASSERT_NE(control, nullptr) << path;
    ASSERT_TRUE(control->ActiveInHierarchy()) << path;
    auto box = UiRect::BoxOf(*control);
    ASSERT_TRUE(box) << path;
    for (Vec2 p : {box->Center(), box->min + Vec2{4, 4}, box->Max() - Vec2{4, 4}}) {
      bool onControl = false;
      for (GameObject* o = ui.ControlAt(p); o; o = o->Parent()) onControl = onControl || o == control;
      EXPECT_TRUE(onControl) << path << " at " << p.x << ", " << p.y;
    }
  };
  // A fresh game: the selection is open over the course.
  for (int k = 0; k < kWeaponCount; ++k) expectInReach(("WeaponSelection/Kind" + std::to_string(k)).c_str());
  // The first kind chosen, the course and the boost button show.
  Get<WeaponSystem>("WeaponSystem").AssignWeapon(0);
  Get<LevelSystem>("LevelSystem").ChangeLevel(0);
  for (const char* path : {"BoostBar/BoostButton", "MenuButtons/WeaponButton", "MenuButtons/LevelButton"})
    expectInReach(path);
  // The upgrade menus' buy buttons, each menu open in turn.
  for (const char* button : {"MenuButtons/WeaponButton", "MenuButtons/LevelButton"}) {
    scene().FindPath(button)->GetComponent<Button>()->Click();
    std::string page = std::string(button).ends_with("WeaponButton") ? "UpgradeMenus/WeaponMenu/Pages/Kind0"
                                                                      : "UpgradeMenus/LevelMenu/Pages/Level0";
    for (int track = 1; track <= 3; ++track) expectInReach((page + "/Track" + std::to_string(track) + "/Buy").c_str());
  }
}

}  // namespace
}  // namespace sf

namespace sf {
namespace {

// Icons are compared painted 48 pixels across.
double ShareApart(const Picture& a, const Picture& b) { return test::ShareApart(a, b, 48); }

// Kinds are told apart at a glance: every kind's icon (the one the selection screen,
// the upgrade pages and the menu button show, made from the weapon as it stands on a
// course) differs from every other kind's in a good part of its pixels, not only in
// a shade of grey.
TEST_F(ShippedScreen, EveryWeaponKindHasAnIconOfItsOwn) {
  const auto& icons = Get<WeaponSelection>("UISystem").weaponSprites;
  std::string alike;
  for (size_t i = 0; i < icons.size(); ++i) {
    ASSERT_FALSE(icons[i].Empty()) << kWeaponNames[i];
    for (size_t j = i + 1; j < icons.size(); ++j)
      if (double share = ShareApart(icons[i], icons[j]); share < 0.08)
        alike += std::string(kWeaponNames[i]) + " and " + std::string(kWeaponNames[j]) + " (" +
                 std::to_string(int(share * 100)) + "% apart) ";
  }
  EXPECT_EQ(alike, "") << "look alike";
}

// Labels of one kind read alike on every course: one type size for all the finish
// labels, one for all the spot prices; the ball's hit points fit its face, keep a
// readable floor and an outline that reads on any ball colour.
TEST_F(ShippedScreen, LabelsOfOneKindShareOneTypeSize) {
  std::set<float> finishSizes, priceSizes;
  for (GameObject* o : scene().AllActive()) {
    if (o->GetComponent<CheckFinish>())
      finishSizes.insert(o->FindChild("Canvas")->FindChild("Multiplier")->GetComponent<TextLabel>()->fontSize);
  }
  for (ObjectHandle h : Get<WeaponSystem>("WeaponSystem").weaponsUnused)
    priceSizes.insert(scene().Get(h)->FindChild("Canvas")->FindChild("Cost")->GetComponent<TextLabel>()->fontSize);
  EXPECT_EQ(finishSizes.size(), 1u);
  EXPECT_EQ(priceSizes.size(), 1u);
  for (const char* name : {"Ball", "GoldenBall"}) {
    SCOPED_TRACE(name);
    GameObject* ball = scene().FindTemplate(name);
    ASSERT_NE(ball, nullptr);
    const TextLabel& hp = *ball->FindChild("Canvas")->FindChild("HP")->GetComponent<TextLabel>();
    float face = ball->GetComponent<SpriteRenderer>()->picture.GetBounds().Size().x;
    EXPECT_GT(hp.fitWidth, 0);
    EXPECT_LT(hp.fitWidth, face);
    EXPECT_GE(hp.minPixelSize, 7);
    EXPECT_GT(hp.outlineColor.a, 0.5f);
    EXPECT_LT(hp.outlineColor.r + hp.outlineColor.g + hp.outlineColor.b, 0.3f) << "a dark outline";
  }
}

}  // namespace
}  // namespace sf
