#pragma once
#include <vector>
#include <string_view>

#include "platform/render/Picture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiActionTable.h"

namespace sf {

/// The settings window: two switches that mute or unmute the music and the sound
/// effects through the mixer's "MusicVolume" and "EffectsVolume" (0 dB on, -80 dB
/// off), a second tab with the credits, and a button that replays the tutorial.
///
/// The window's buttons call it by name through the scene data's button actions:
/// "OpenSettings", "CloseSettings", "ChangeMusic", "ChangeEffects", "ShowTutorial",
/// "OpenAuthorsTab", "ReturnToMain". Each clicks; the effects switch clicks before it
/// changes, so switching effects on is silent.
class Settings : public ComponentBase<Settings>, public UiActionHandler<Settings> {
 public:
  static constexpr std::string_view kTypeName = "Settings";
  static constexpr float kOnDb = 0;
  static constexpr float kOffDb = -80;
  /// The word a switch shows beside its image.
  static constexpr std::string_view kOnCaption = "On";
  static constexpr std::string_view kOffCaption = "Off";

  bool musicStatus = true;
  bool effectsStatus = true;
  /// Set in the scene: the object carrying the AudioMixer, the two switches, the
  /// object carrying SoundSystem, the window (hidden until opened) and its two tabs
  /// (0: the main settings, 1: the credits). Each may be left out.
  ObjectHandle mixer;
  ObjectHandle musicButton;
  ObjectHandle effectsButton;
  ObjectHandle soundSystem;
  ObjectHandle settingsMenu;
  std::vector<ObjectHandle> settingsTabs;
  /// The switch images.
  Picture musicOn, musicOff, effectsOn, effectsOff;

  /// Shows the window on its main tab.
  void OpenSettings();
  void CloseSettings();
  /// The window is shown: taps on balls and weapons are ignored meanwhile.
  bool GetSettingsStatus() const;
  void ChangeMusic();
  void ChangeEffects();
  bool GetMusicStatus() const { return musicStatus; }
  bool GetEffectsStatus() const { return effectsStatus; }
  /// The start-up load: each false value turns its switch off. The mixer is set when
  /// the settings start.
  void SetVolume(bool savedMusic, bool savedEffects);
  /// Hides the window and plays the tutorial from its first panel.
  void ShowTutorial();
  void OpenAuthorsTab();
  void ReturnToMain();

  /// Mutes the channels whose switch is off; channels that are on keep the mixer's value.
  void Start() override;
  /// The buttons' actions, each named once.
  static const UiActionTable<Settings>& UiActions();
  void Load(FieldReader& f) override;

 private:
  void Click();
  void SetVolumeDb(std::string_view parameter, float decibels);
  void ShowSwitch(ObjectHandle button, const Picture& image, bool on);
  void ShowTab(int tab);
};

}  // namespace sf
