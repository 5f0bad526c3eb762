// Taps on controls prestige has not opened yet answer with "Unlocks with prestige";
// controls shut for another reason stay silent, and enabled ones work as before.
#include <gtest/gtest.h>

#include "ShippedGame.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "services/LockNote.h"
#include "progression/LevelSystem.h"
#include "progression/PrestigeUpgrades.h"
#include "progression/WeaponSelection.h"
#include "progression/WeaponSystem.h"

namespace sf::test {
namespace {

struct LockedTaps : ShippedGame {
  LockNote& note() { return Get<LockNote>("LockNote"); }
  bool NoteShown() { return note().Card() && note().Card()->ActiveInHierarchy(); }
  /// A finger down and up on the centre of a control, through the UI's own hit test.
  void Tap(const std::string& path) {
    Vec2 at = *UiSystem::ScreenPointOf(At(path));
    engine().GetInput().PointerDown(1, at);
    engine().RunSteps(1);
    engine().GetInput().PointerUp(1, at);
    engine().RunSteps(1);
  }
  UiBox Box(const std::string& path) { return *UiRect::BoxOf(At(path)); }
};

TEST(PrestigeLockNote, ALockedKindSaysSoOverTheTapAndFadesOnGameTime) {
  LockedTaps g;
  ASSERT_FALSE(g.Enabled("WeaponSelection/Kind4"));
  EXPECT_FALSE(g.NoteShown());
  g.Tap("WeaponSelection/Kind4");
  ASSERT_TRUE(g.NoteShown());
  EXPECT_EQ(g.Text("LockNote/Card/Text"), "Unlocks with prestige");
  UiBox card = *UiRect::BoxOf(*g.note().Card()), button = g.Box("WeaponSelection/Kind4");
  EXPECT_NEAR(card.Center().x, button.Center().x, 1) << "over the tapped kind";
  EXPECT_LE(card.Max().y, button.min.y + 1) << "just above it, leaving it in sight";
  EXPECT_GT(card.Max().y, button.min.y - 40);
  // The tap chose nothing.
  EXPECT_EQ(g.Get<WeaponSystem>("WeaponSystem").GetLevelWeaponID(0), -1);
  EXPECT_TRUE(g.Get<WeaponSelection>("UISystem").GetWeaponSelectionScreenStatus());
  // Gone after a second or two of game time, and frozen while game time stands still.
  g.engine().SetTimeScale(0);
  g.engine().RunSeconds(3);
  EXPECT_TRUE(g.NoteShown()) << "the note waits while game time stands still";
  g.engine().SetTimeScale(1);
  g.engine().RunSeconds(1.3);
  EXPECT_TRUE(g.NoteShown());
  EXPECT_LT(g.note().Opacity(), 1.0f) << "fading towards its end";
  g.engine().RunSeconds(0.7);
  EXPECT_FALSE(g.NoteShown());
  // A kind at the screen's edge keeps its note on the screen.
  g.Tap("WeaponSelection/Kind5");
  ASSERT_TRUE(g.NoteShown());
  card = *UiRect::BoxOf(*g.note().Card());
  EXPECT_GE(card.min.x, 0);
  EXPECT_LE(card.Max().x, kDesignSize.x);
}

TEST(PrestigeLockNote, ALockedCourseSaysSoAndStaysWhereItWas) {
  LockedTaps g;
  g.Tap("WeaponSelection/Kind0");  // the Laser on the first course
  ASSERT_EQ(g.Get<WeaponSystem>("WeaponSystem").GetLevelWeaponID(0), 0);
  EXPECT_FALSE(g.NoteShown()) << "an enabled button does what it always did";
  g.Tap("LevelRow/Content/Level2");
  ASSERT_TRUE(g.NoteShown());
  EXPECT_EQ(g.Get<LevelSystem>("LevelSystem").GetCurrentLevel(), 0);
  UiBox card = *UiRect::BoxOf(*g.note().Card()), button = g.Box("LevelRow/Content/Level2");
  EXPECT_NEAR(card.Center().x, button.Center().x, 1);
  EXPECT_LE(card.Max().y, button.min.y + 1);
}

TEST(PrestigeLockNote, AControlShutForAnotherReasonStaysSilent) {
  LockedTaps g;
  g.Tap("WeaponSelection/Kind0");
  // Prestige opens the second course and the Gas; the Laser, in use, is shown but shut.
  g.Get<PrestigeUpgrades>("UISystem").SetUpgrade1(1);
  g.Tap("LevelRow/Content/Level1");
  ASSERT_EQ(g.Get<LevelSystem>("LevelSystem").GetCurrentLevel(), 1);
  ASSERT_TRUE(g.Get<WeaponSelection>("UISystem").GetWeaponSelectionScreenStatus());
  ASSERT_FALSE(g.Enabled("WeaponSelection/Kind0"));
  g.Tap("WeaponSelection/Kind0");
  EXPECT_FALSE(g.NoteShown()) << "the Laser is shut because another course has it, not by prestige";
  g.Tap("WeaponSelection/Kind2");
  EXPECT_TRUE(g.NoteShown()) << "the Gun still waits for prestige";
  EXPECT_EQ(g.Get<Button>("WeaponSelection/Kind2").RefusedCount(), 1);
  EXPECT_EQ(g.Get<Button>("WeaponSelection/Kind2").ClickCount(), 0) << "a refused tap is no click";
}

}  // namespace
}  // namespace sf::test
