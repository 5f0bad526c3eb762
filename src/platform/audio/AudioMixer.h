#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/audio/AudioConnection.h"
#include "platform/audio/AudioDevice.h"
#include "platform/scene/Component.h"

namespace sf {

/// The audio mixer with its exposed volume parameters, in decibels: "MusicVolume"
/// sets the Music bus and "EffectsVolume" the Effects bus. 0 dB is full volume and
/// -80 dB silent; values are kept within [-80, 20]. Values set while no device is
/// connected reach the device when it connects (ConnectAudioDevice).
class AudioMixer : public ComponentBase<AudioMixer> {
 public:
  static constexpr std::string_view kTypeName = "AudioMixer";
  static constexpr float kSilentDb = -80;
  static constexpr float kMaxDb = 20;

  AudioMixer();
  /// False, changing nothing, for a name that is not exposed.
  bool SetFloat(std::string_view name, float decibels);
  /// False, leaving `out` alone, for a name that is not exposed.
  bool GetFloat(std::string_view name, float& out) const;

  /// Linear gain of a level in decibels: 10^(dB/20), and 0 at -80 dB or below.
  static float DecibelsToGain(float decibels);

  void Created() override;
  void Load(FieldReader& f) override;

 private:
  friend void ConnectAudioDevice(SceneContext&, AudioDevice*);
  void Apply(std::string_view name) const;
  /// Sets both buses of the device connected now.
  void ApplyAll() const;
  std::map<std::string, float, std::less<>> parameters_;
};

}  // namespace sf
