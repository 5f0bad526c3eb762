/*
 * Keeps an on/off flag each for the music and the effects and carries it to two places: the
 * mixer's decibels and the picture and caption of the switch. SetVolume takes saved flags without
 * touching the mixer, so it has to run before Start, which writes the mutes. After that the Change
 * methods flip a flag, redraw its switch and write the new level at once. The other actions show
 * or hide the window and pick one of its tabs.
 */
#include "presentation/Settings.h"

#include "platform/audio/AudioMixer.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "presentation/SoundSystem.h"
#include "presentation/Tutorial.h"

namespace sf {

namespace {
constexpr std::string_view kMusicVolume = "MusicVolume";
constexpr std::string_view kEffectsVolume = "EffectsVolume";

// Null both for a handle without an object and for an object without a T, so callers test one
// pointer.
template <class T>
T* ComponentOn(const Scene& scene, ObjectHandle h) {
  GameObject* o = scene.Get(h);
  return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

void Settings::Load(FieldReader& f) {
  f.OptionalRef("mixer", mixer);
  f.OptionalRef("musicButton", musicButton);
  f.OptionalRef("effectsButton", effectsButton);
  f.OptionalRef("soundSystem", soundSystem);
  f.OptionalRef("settingsMenu", settingsMenu);
  if (f.Has("settingsTabs")) {
    f.Refs("settingsTabs", settingsTabs);
    // Checked only when the field is present: without it the list stays empty and ShowTab does
    // nothing.
    if (settingsTabs.size() != 2) f.Fail("settingsTabs", "expected two tabs: the main settings and the credits");
  }
  musicOn = ReadPicture(f, "musicOn", {});
  musicOff = ReadPicture(f, "musicOff", {});
  effectsOn = ReadPicture(f, "effectsOn", {});
  effectsOff = ReadPicture(f, "effectsOff", {});
}

const UiActionTable<Settings>& Settings::UiActions() {
  static const UiActionTable<Settings> table = {
      {"OpenSettings", &Settings::OpenSettings},
      {"CloseSettings", &Settings::CloseSettings},
      {"ChangeMusic", &Settings::ChangeMusic},
      {"ChangeEffects", &Settings::ChangeEffects},
      {"ShowTutorial", &Settings::ShowTutorial},
      {"OpenAuthorsTab", &Settings::OpenAuthorsTab},
      {"ReturnToMain", &Settings::ReturnToMain},
  };
  return table;
}

void Settings::Start() {
  if (!musicStatus) SetVolumeDb(kMusicVolume, kOffDb);
  if (!effectsStatus) SetVolumeDb(kEffectsVolume, kOffDb);
  // The switches show the state from the first frame, whatever the data drew.
  ShowSwitch(musicButton, musicStatus ? musicOn : musicOff, musicStatus);
  ShowSwitch(effectsButton, effectsStatus ? effectsOn : effectsOff, effectsStatus);
}

void Settings::Click() {
  if (auto* sound = ComponentOn<SoundSystem>(GetScene(), soundSystem)) sound->PlayClick();
}

void Settings::SetVolumeDb(std::string_view parameter, float decibels) {
  if (auto* m = ComponentOn<AudioMixer>(GetScene(), mixer)) m->SetFloat(parameter, decibels);
}

void Settings::ShowSwitch(ObjectHandle button, const Picture& image, bool on) {
  auto* b = ComponentOn<Button>(GetScene(), button);
  if (!b) return;
  // An empty picture keeps the image the button already has; the caption below still tells the
  // state.
  if (!image.Empty()) b->picture = image;
  b->caption = std::string(on ? kOnCaption : kOffCaption);
}

void Settings::ShowTab(int tab) {
  for (size_t i = 0; i < settingsTabs.size(); ++i)
    if (GameObject* t = GetScene().Get(settingsTabs[i])) t->SetActive(int(i) == tab);
}

void Settings::OpenSettings() {
  Click();
  if (GameObject* menu = GetScene().Get(settingsMenu)) menu->SetActive(true);
  // A window closed on the credits opens again on the main settings.
  ShowTab(0);
}

void Settings::CloseSettings() {
  Click();
  if (GameObject* menu = GetScene().Get(settingsMenu)) menu->SetActive(false);
}

bool Settings::GetSettingsStatus() const {
  GameObject* menu = GetScene().Get(settingsMenu);
  return menu && menu->ActiveInHierarchy();
}

void Settings::ChangeMusic() {
  Click();
  musicStatus = !musicStatus;
  ShowSwitch(musicButton, musicStatus ? musicOn : musicOff, musicStatus);
  // Switching back on writes 0 dB, whatever level the mixer held before the first mute.
  SetVolumeDb(kMusicVolume, musicStatus ? kOnDb : kOffDb);
}

void Settings::ChangeEffects() {
  Click();
  effectsStatus = !effectsStatus;
  ShowSwitch(effectsButton, effectsStatus ? effectsOn : effectsOff, effectsStatus);
  SetVolumeDb(kEffectsVolume, effectsStatus ? kOnDb : kOffDb);
}

void Settings::SetVolume(bool savedMusic, bool savedEffects) {
  // Only false acts: true leaves the flag as it is and never turns a switch back on.
  if (!savedMusic) {
    musicStatus = false;
    ShowSwitch(musicButton, musicOff, false);
  }
  if (!savedEffects) {
    effectsStatus = false;
    ShowSwitch(effectsButton, effectsOff, false);
  }
}

void Settings::ShowTutorial() {
  Click();
  // Hidden directly, not through CloseSettings, which would add a click to the one above and the
  // one in StartTutorial.
  if (GameObject* menu = GetScene().Get(settingsMenu)) menu->SetActive(false);
  if (auto* tutorial = Object().GetComponent<Tutorial>()) tutorial->StartTutorial();
}

void Settings::OpenAuthorsTab() {
  Click();
  ShowTab(1);
}

void Settings::ReturnToMain() {
  Click();
  ShowTab(0);
}

}  // namespace sf
