#pragma once
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sf {

/// The settings window. So far it only answers whether the window is shown, for the
/// touch handlers that ignore taps meanwhile.
class Settings : public ComponentBase<Settings> {
 public:
  static constexpr std::string_view kTypeName = "Settings";

  bool musicStatus = true;
  bool effectsStatus = true;
  /// The settings window (hidden until opened).
  ObjectHandle settingsMenu;

  bool GetSettingsStatus() const;
  bool GetMusicStatus() const { return musicStatus; }
  bool GetEffectsStatus() const { return effectsStatus; }
  /// Start-up from a save: the two switches. Least form until the settings window
  /// exists: the flags only, applied to nothing.
  void SetVolume(bool music, bool effects) {
    musicStatus = music;
    effectsStatus = effects;
  }
  void Load(FieldReader& f) override;
};

}  // namespace sf
