// The desktop's keys for moving about and the number notation, in the shipped game: each
// key does what the tap on its button does, and the notation is kept for the next start
// and rewrites the amounts on screen at once.
#include <gtest/gtest.h>

#include "SettingsGame.h"
#include "core/MoneySystem.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Button.h"
#include "presentation/NotationSetting.h"
#include "progression/PrestigeUpgrades.h"
#include "progression/UpgradeSystem.h"

namespace sf {
namespace {

using test::SettingsGame;

TEST(DesktopKeys, NumberAndArrowKeysChangeCourseAsTheirButtonsDo) {
  SettingsGame g(SettingsGame::NewSaveDir("keys"));
  g.Decline();
  ASSERT_EQ(g.levels().GetCurrentLevel(), 0);
  g.Key("2");  // shut until prestige opens it: the lock note, no move
  EXPECT_EQ(g.levels().GetCurrentLevel(), 0);
  EXPECT_TRUE(g.Shown("LockNote"));

  g.Get<PrestigeUpgrades>("UISystem").SetUpgrade1(3);  // courses 1 to 4 open
  g.Key("3");
  EXPECT_EQ(g.levels().GetCurrentLevel(), 2);
  g.Key("Left");
  EXPECT_EQ(g.levels().GetCurrentLevel(), 1);
  g.Key("Right");
  g.Key("Right");
  EXPECT_EQ(g.levels().GetCurrentLevel(), 3);
  g.Key("Right");  // course 5 is shut
  EXPECT_EQ(g.levels().GetCurrentLevel(), 3);
  g.Key("1");
  g.Key("Left");  // nothing before the first
  EXPECT_EQ(g.levels().GetCurrentLevel(), 0);

  // With the settings open the keys belong to the window.
  g.settings().OpenSettings();
  g.Key("2");
  EXPECT_EQ(g.levels().GetCurrentLevel(), 0);
}

TEST(DesktopKeys, UAndLOpenTheUpgradeMenusOnlyWhereTheirButtonsWould) {
  SettingsGame g(SettingsGame::NewSaveDir("keys-menus"));
  g.Decline();
  auto& menus = g.Get<UpgradeSystem>("UISystem");
  g.Key("U");
  EXPECT_FALSE(menus.CheckOpened()) << "no weapon kind on the course yet";
  menus.AllowOpening(true);
  g.Key("U");
  EXPECT_EQ(menus.curOpen, 0);
  g.Key("L");
  EXPECT_EQ(menus.curOpen, 1);
  g.Key("L");
  EXPECT_FALSE(menus.CheckOpened());
}

TEST(NotationSettingGame, TheChoiceRewritesTheScreenAndIsKeptForTheNextStart) {
  auto dir = SettingsGame::NewSaveDir("notation");
  {
    SettingsGame g(dir);
    g.Decline();
    g.Get<MoneySystem>("MoneySystem").SetMoney(5.6e16);
    EXPECT_EQ(g.Get<TextLabel>("HUD/Money").text, "$56000.00T");
    g.settings().OpenSettings();
    g.TapControl("Settings/Window/SettingsMenu/Main/Notation");
    EXPECT_EQ(g.Get<TextLabel>("HUD/Money").text, "$56.00aa");
    g.TapControl("Settings/Window/SettingsMenu/Main/Notation");
    EXPECT_EQ(g.Get<TextLabel>("HUD/Money").text, "$5.60e16");
    EXPECT_EQ(g.Get<Button>("Settings/Window/SettingsMenu/Main/Notation").caption, "Numbers: Scientific");
    g.Wait(1.5);
    g.Quit();
  }
  {
    SettingsGame g(dir);
    EXPECT_EQ(CurrentNotation(), Notation::Scientific);
    EXPECT_EQ(g.Get<TextLabel>("HUD/Money").text, "$5.60e16");
    EXPECT_EQ(g.Get<Button>("Settings/Window/SettingsMenu/Main/Notation").caption, "Numbers: Scientific");
    g.Get<NotationSetting>("UISystem").Choose(Notation::Standard);
  }
  SetNotation(Notation::Standard);
}

}  // namespace
}  // namespace sf
