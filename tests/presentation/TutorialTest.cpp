// The tutorial of the shipped game: the question at a fresh start, the three panels
// and the taps that advance them, the end on level 0 and the replay from the settings.
#include <gtest/gtest.h>

#include "platform/render/TextLabel.h"
#include "presentation/SettingsGame.h"

namespace sf::test {
namespace {

const char* kQuestion = "Tutorial/TutorialMenu";
const char* kOverlay = "Tutorial/Overlay";
const Vec2 kMiddle{270, 480};

std::string Panel(int i) { return "Tutorial/Overlay/Part" + std::to_string(i); }

/// Which panels are shown, as "010".
std::string Panels(SettingsGame& g) {
  std::string s;
  for (int i = 0; i < Tutorial::kPanels; ++i) s += g.Shown(Panel(i)) ? '1' : '0';
  return s;
}

struct ShippedTutorial : ::testing::Test {
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir = SettingsGame::NewSaveDir("tutorial");
};

TEST_F(ShippedTutorial, AFreshGameAsksFirstAndDecliningOpensTheSelectionOnLevelZero) {
  SettingsGame g(dir);
  EXPECT_TRUE(g.Shown(kQuestion));
  EXPECT_FALSE(g.tutorial().GetStatus());
  EXPECT_EQ(g.levels().GetCurrentLevel(), -1) << "no level is chosen before the answer";
  g.Wait(2);
  g.Tap(kMiddle);  // a tap beside the buttons answers nothing
  EXPECT_TRUE(g.Shown(kQuestion));
  g.TapControl("Tutorial/TutorialMenu/Card/Decline");
  EXPECT_FALSE(g.Shown(kQuestion));
  EXPECT_FALSE(g.Shown(kOverlay));
  EXPECT_FALSE(g.tutorial().GetStatus());
  EXPECT_EQ(g.levels().GetCurrentLevel(), 0);
  EXPECT_TRUE(g.selection().GetWeaponSelectionScreenStatus());
}

TEST_F(ShippedTutorial, PanelsAdvanceOnlyOnTapsAfterASecondAndAHeldFingerAdvancesOnce) {
  SettingsGame g(dir);
  g.TapControl("Tutorial/TutorialMenu/Card/Accept");
  EXPECT_FALSE(g.Shown(kQuestion));
  EXPECT_TRUE(g.Shown(kOverlay));
  EXPECT_TRUE(g.tutorial().GetStatus());
  EXPECT_EQ(Panels(g), "100");

  g.Wait(0.5);
  g.Tap(kMiddle);  // within the first second: nothing
  EXPECT_EQ(Panels(g), "100");
  g.Wait(0.6);     // now past the second, counted from the panel's start
  g.Tap(kMiddle);
  EXPECT_EQ(Panels(g), "010");
  EXPECT_EQ(g.tutorial().curStep, 1);

  // A finger held down through several seconds advances once, when it lands.
  g.Wait(1.2);
  g.Press(kMiddle);
  g.Wait(3);
  EXPECT_EQ(Panels(g), "001");
  g.Release(kMiddle);
  EXPECT_EQ(Panels(g), "001");

  g.Wait(1.2);
  g.Tap(kMiddle);
  EXPECT_EQ(Panels(g), "000");
  EXPECT_FALSE(g.Shown(kOverlay));
  EXPECT_FALSE(g.tutorial().GetStatus());
  EXPECT_EQ(g.tutorial().curStep, 0);
  EXPECT_EQ(g.levels().GetCurrentLevel(), 0);
  EXPECT_TRUE(g.selection().GetWeaponSelectionScreenStatus());
}

TEST_F(ShippedTutorial, TheReplayFromTheSettingsStartsAtPanelZeroAndEndsOnLevelZero) {
  SettingsGame g(dir);
  g.TapControl("Tutorial/TutorialMenu/Card/Decline");
  g.TapControl("WeaponSelection/Kind0");
  g.levels().ChangeLevel(1);  // elsewhere when the replay starts
  g.TapControl("SettingsButton");
  g.TapControl("Settings/Window/SettingsMenu/Main/Tutorial");
  EXPECT_FALSE(g.settings().GetSettingsStatus());
  EXPECT_TRUE(g.tutorial().GetStatus());
  EXPECT_EQ(Panels(g), "100");
  EXPECT_EQ(g.tutorial().curStep, 0);
  for (int i = 0; i < Tutorial::kPanels; ++i) {
    g.Wait(1.1);
    g.Tap(kMiddle);
  }
  EXPECT_FALSE(g.tutorial().GetStatus());
  EXPECT_EQ(Panels(g), "000");
  EXPECT_EQ(g.levels().GetCurrentLevel(), 0);
  // Level 0 has its kind now: the selection stays closed.
  EXPECT_FALSE(g.selection().GetWeaponSelectionScreenStatus());
}

TEST_F(ShippedTutorial, EveryPanelSaysWhatANewPlayerNeedsAndFitsOnTheScreen) {
  SettingsGame g(dir);
  std::string all;
  for (int i = 0; i < Tutorial::kPanels; ++i) {
    GameObject& card = g.At(Panel(i) + "/Card");
    auto box = UiRect::BoxOf(card);
    ASSERT_TRUE(box);
    EXPECT_GE(box->min.x, 0);
    EXPECT_GE(box->min.y, 0);
    EXPECT_LE(box->Max().x, 540);
    EXPECT_LE(box->Max().y, 960);
    for (ObjectHandle h : card.Children())
      if (GameObject* child = g.engine().GetScene().Get(h))
        if (auto* label = child->GetComponent<TextLabel>()) all += label->text + " ";
  }
  for (const char* topic : {"weapon kind", "buy", "sell", "smaller balls", "upgrades", "prestige"})
    EXPECT_NE(all.find(topic), std::string::npos) << topic;
}

}  // namespace
}  // namespace sf::test
