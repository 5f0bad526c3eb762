// The settings window of the shipped game: the two sound switches, the tabs, the
// switch states kept across launches, and the window keys.
#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/AudioSource.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/base/Storage.h"
#include "presentation/SettingsGame.h"
#include "services/WindowPanel.h"
#include "progression/PrestigeSystem.h"
#include "progression/PrestigeUpgrades.h"
#include "progression/UpgradeSystem.h"

namespace sf::test {
namespace {

// Prepares a save for the next game started on this folder. Money and weapon cost are those of a
// fresh game, so the two switches are what sets the record apart.
void WriteSwitches(const std::filesystem::path& dir, bool music, bool effects) {
  Storage storage(dir);
  SaveData record;
  record.money = 10;
  record.weaponCost = 5;
  record.musicStatus = music;
  record.effectsStatus = effects;
  ASSERT_TRUE(SaveFile(storage).Save(record, Storage::Flush::No));
}

TEST(ShippedSettings, ASaveWithMusicOffStartsWithTheMusicSwitchOffAndEffectsUntouched) {
  auto dir = SettingsGame::NewSaveDir("settings");
  // The save has to be there before the game is built, because the switch states are taken from it
  // at start.
  WriteSwitches(dir, false, true);
  SettingsGame g(dir);
  Settings& s = g.settings();
  EXPECT_FALSE(s.GetMusicStatus());
  EXPECT_TRUE(s.GetEffectsStatus());
  auto& music = g.Get<Button>(SettingsGame::kMusicSwitch);
  EXPECT_EQ(music.picture, s.musicOff);
  EXPECT_EQ(music.caption, "Off");
  EXPECT_EQ(g.Get<Button>(SettingsGame::kEffectsSwitch).picture, s.effectsOn);
  // The mixer parameters are in decibels and the device gains are factors. At -80 the device gets
  // exactly 0 rather than the tiny factor that level would work out to, and at 0 dB it gets 1.
  EXPECT_EQ(g.Db("MusicVolume"), -80);
  EXPECT_EQ(g.Db("EffectsVolume"), 0);
  EXPECT_EQ(g.audio.GroupGain(AudioGroup::Music), 0);
  EXPECT_EQ(g.audio.GroupGain(AudioGroup::Effects), 1);
  std::filesystem::remove_all(dir);
}

TEST(ShippedSettings, TheMusicPlaysFromStartUpOnItsChannelAndTheSwitchPressedTwiceIsBackOnAtZeroDb) {
  auto dir = SettingsGame::NewSaveDir("settings");
  SettingsGame g(dir);
  ASSERT_EQ(g.audio.CountOf("music"), 1);
  const auto& started = g.audio.History().front();
  EXPECT_EQ(started.group, AudioGroup::Music);
  EXPECT_TRUE(started.loop);
  EXPECT_TRUE(g.Get<AudioSource>("Music").IsPlaying());

  g.Decline();
  g.TapControl("SettingsButton");
  ASSERT_TRUE(g.settings().GetSettingsStatus());
  g.TapControl(SettingsGame::kMusicSwitch);
  EXPECT_FALSE(g.settings().GetMusicStatus());
  EXPECT_EQ(g.Db("MusicVolume"), -80);
  EXPECT_EQ(g.Get<Button>(SettingsGame::kMusicSwitch).picture, g.settings().musicOff);
  g.TapControl(SettingsGame::kMusicSwitch);
  EXPECT_TRUE(g.settings().GetMusicStatus());
  EXPECT_EQ(g.Db("MusicVolume"), 0);
  EXPECT_EQ(g.audio.GroupGain(AudioGroup::Music), 1);
  EXPECT_EQ(g.Get<Button>(SettingsGame::kMusicSwitch).picture, g.settings().musicOn);
  EXPECT_EQ(g.Get<Button>(SettingsGame::kMusicSwitch).caption, "On");
  // Muting never stops the loop: it carries on, silent, and comes back where it is.
  EXPECT_EQ(g.audio.CountOf("music"), 1);
  EXPECT_EQ(g.Db("EffectsVolume"), 0);
  std::filesystem::remove_all(dir);
}

TEST(ShippedSettings, TheWindowOpensOnTheMainTabEvenIfTheCreditsWereOpenWhenItClosed) {
  auto dir = SettingsGame::NewSaveDir("settings");
  SettingsGame g(dir);
  const std::string menu = "Settings/Window/SettingsMenu/";
  g.Decline();
  g.TapControl("SettingsButton");
  EXPECT_TRUE(g.Shown(menu + "Main"));
  EXPECT_FALSE(g.Shown(menu + "Credits"));
  g.TapControl(menu + "Main/Credits");
  EXPECT_FALSE(g.Shown(menu + "Main"));
  EXPECT_TRUE(g.Shown(menu + "Credits"));
  g.TapControl(menu + "Close");
  EXPECT_FALSE(g.settings().GetSettingsStatus());
  g.TapControl("SettingsButton");
  EXPECT_TRUE(g.Shown(menu + "Main"));
  EXPECT_FALSE(g.Shown(menu + "Credits"));
  g.TapControl(menu + "Main/Credits");
  g.TapControl(menu + "Credits/Back");
  EXPECT_TRUE(g.Shown(menu + "Main"));
  std::filesystem::remove_all(dir);
}

TEST(ShippedSettings, TheClickBeforeSwitchingEffectsOnIsSilentAndTheOneSwitchingThemOffIsHeard) {
  auto dir = SettingsGame::NewSaveDir("settings");
  SettingsGame g(dir);
  g.Decline();
  g.TapControl("SettingsButton");
  g.audio.ClearHistory();
  g.TapControl(SettingsGame::kEffectsSwitch);  // off: its click plays before the mute
  EXPECT_EQ(g.Db("EffectsVolume"), -80);
  EXPECT_EQ(g.audio.AudibleCountOf("click"), 1);
  g.audio.ClearHistory();
  g.TapControl(SettingsGame::kEffectsSwitch);  // on: its click plays while still muted
  EXPECT_EQ(g.Db("EffectsVolume"), 0);
  EXPECT_EQ(g.audio.CountOf("click"), 1);
  EXPECT_EQ(g.audio.AudibleCountOf("click"), 0);

  // In the mixer that feeds the speakers the click stays silent although the bus
  // opens before the next buffer is mixed.
  VoiceMixer mixer(22050);
  mixer.SetGroupGain(AudioGroup::Effects, 0);
  mixer.Play("click", AudioGroup::Effects, 1, false);
  mixer.SetGroupGain(AudioGroup::Effects, 1);
  std::vector<int16_t> out(2 * 2048, 1);
  mixer.Mix(out.data(), 2048);
  EXPECT_EQ(std::count(out.begin(), out.end(), 0), long(out.size()));
  std::filesystem::remove_all(dir);
}

TEST(ShippedSettings, TheSwitchStatesAreKeptForTheNextStartAndTheRestOfTheSaveStays) {
  auto dir = SettingsGame::NewSaveDir("settings");
  {
    SettingsGame g(dir);
    g.Decline();
    g.TapControl("SettingsButton");
    g.TapControl(SettingsGame::kMusicSwitch);
    g.TapControl(SettingsGame::kEffectsSwitch);
    g.TapControl(SettingsGame::kEffectsSwitch);
    g.Quit();
  }
  Storage storage(dir);
  SaveFile::LoadResult saved = SaveFile(storage).Load();
  ASSERT_TRUE(saved.data);
  EXPECT_FALSE(saved.data->musicStatus);
  EXPECT_TRUE(saved.data->effectsStatus);
  // A first record holds what a fresh game holds.
  EXPECT_EQ(saved.data->money, 10);
  EXPECT_EQ(saved.data->weaponCost, 5);
  EXPECT_EQ(saved.data->weaponLevel, std::vector<int32_t>(SaveData::kLevels, -1));

  SettingsGame again(dir);
  EXPECT_FALSE(again.settings().GetMusicStatus());
  EXPECT_TRUE(again.settings().GetEffectsStatus());
  EXPECT_EQ(again.Db("MusicVolume"), -80);
  std::filesystem::remove_all(dir);
}

TEST(ShippedSettings, EscapeClosesTheTopWindowOrOpensTheSettingsAndMTogglesTheMusic) {
  auto dir = SettingsGame::NewSaveDir("settings");
  SettingsGame g(dir);
  ASSERT_TRUE(g.tutorial().IsAsking());
  // Each press of Escape does one thing. This one answers the question and must not open the
  // settings as well.
  g.Key("Escape");  // declines the question
  EXPECT_FALSE(g.tutorial().IsAsking());
  EXPECT_EQ(g.levels().GetCurrentLevel(), 0);
  EXPECT_FALSE(g.settings().GetSettingsStatus());
  g.Key("Escape");
  EXPECT_TRUE(g.settings().GetSettingsStatus());
  g.Key("Escape");
  EXPECT_FALSE(g.settings().GetSettingsStatus());

  // An open upgrade menu closes before the settings open.
  g.TapControl("WeaponSelection/Kind0");
  auto& menus = g.Get<UpgradeSystem>("UISystem");
  // The menu is opened by a direct call, as this test is about the key and not about the way in.
  menus.OpenUpgradeMenu(0);
  ASSERT_TRUE(menus.CheckOpened());
  g.Key("Escape");
  EXPECT_FALSE(menus.CheckOpened());
  EXPECT_FALSE(g.settings().GetSettingsStatus());

  // The prestige upgrades open over the prestige window and close first.
  auto& prestige = g.Get<PrestigeSystem>("UISystem");
  auto& shop = g.Get<PrestigeUpgrades>("UISystem");
  prestige.PressPrestige();
  shop.OpenPrestigeUpgrades();
  // Two windows are open, one over the other, so closing both takes two presses. The settings stay
  // shut throughout, since each press still found a window to close.
  g.Key("Escape");
  EXPECT_FALSE(shop.GetPrestigeUpgradesStatus());
  EXPECT_TRUE(prestige.GetPrestigeStatus());
  g.Key("Escape");
  EXPECT_FALSE(prestige.GetPrestigeStatus());
  EXPECT_FALSE(g.settings().GetSettingsStatus());

  // The key works with the settings window closed and goes through the same status and mixer level
  // as the switch in it.
  g.Key("M");
  EXPECT_FALSE(g.settings().GetMusicStatus());
  EXPECT_EQ(g.Db("MusicVolume"), -80);
  g.Key("M");
  EXPECT_EQ(g.Db("MusicVolume"), 0);
  std::filesystem::remove_all(dir);
}

/// A window the keys know nothing of, as a later screen might bring.
class StrangeWindow : public ComponentBase<StrangeWindow>, public WindowPanel {
 public:
  static constexpr std::string_view kTypeName = "StrangeWindow";
  bool shown = true;
  bool WindowShown() const override { return shown; }
};

// One window at a time: the weapon selection of a course without a kind steps aside
// while any other window is shown and comes back when it closes; Escape closes the
// window on top and never opens the settings over one.
TEST(ShippedSettings, TheWeaponSelectionStepsAsideForEveryOtherWindow) {
  auto dir = SettingsGame::NewSaveDir("one-window");
  SettingsGame g(dir);
  auto& prestige = g.Get<PrestigeSystem>("UISystem");
  auto& shop = g.Get<PrestigeUpgrades>("UISystem");
  auto step = [&] { g.Wait(0.05); };
  EXPECT_FALSE(g.Shown("WeaponSelection")) << "under the tutorial question";
  g.Decline();
  step();
  EXPECT_TRUE(g.Shown("WeaponSelection"));

  struct Window {
    const char* name;
    std::function<void()> open;
    std::function<bool()> shown;
  };
  const Window windows[] = {
      {"the settings", [&] { g.Key("Escape"); }, [&] { return g.settings().GetSettingsStatus(); }},
      {"the tutorial", [&] { g.tutorial().StartTutorial(); }, [&] { return g.tutorial().GetStatus(); }},
      {"the prestige window", [&] { prestige.PressPrestige(); }, [&] { return prestige.GetPrestigeStatus(); }},
      {"the prestige upgrades", [&] { shop.OpenPrestigeUpgrades(); }, [&] { return shop.GetPrestigeUpgradesStatus(); }},
  };
  for (const Window& w : windows) {
    SCOPED_TRACE(w.name);
    w.open();
    step();
    ASSERT_TRUE(w.shown());
    EXPECT_FALSE(g.Shown("WeaponSelection"));
    g.Key("Escape");
    step();
    EXPECT_FALSE(w.shown());
    EXPECT_FALSE(g.settings().GetSettingsStatus()) << "Escape closed the window, nothing more";
    EXPECT_TRUE(g.Shown("WeaponSelection"));
  }

  // A window Escape cannot close stays, with no settings over it.
  auto& strange = g.At("UISystem").AddComponent<StrangeWindow>();
  step();
  EXPECT_FALSE(g.Shown("WeaponSelection"));
  g.Key("Escape");
  EXPECT_FALSE(g.settings().GetSettingsStatus());
  strange.shown = false;
  step();
  EXPECT_TRUE(g.Shown("WeaponSelection"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sf::test
