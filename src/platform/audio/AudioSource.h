#pragma once
#include <string>

#include "platform/audio/AudioConnection.h"
#include "platform/audio/AudioDevice.h"
#include "platform/scene/Component.h"

namespace sf {

/// Plays one clip of the sound bank ("ballPop", "coin", "weaponSet", "click",
/// "whoosh", "music") through the Music or Effects bus of the mixer. A looping source
/// keeps playing across devices: one asked to play while no device was connected starts
/// when one connects (ConnectAudioDevice).
class AudioSource : public ComponentBase<AudioSource> {
 public:
  static constexpr std::string_view kTypeName = "AudioSource";
  std::string clip;
  AudioGroup output = AudioGroup::Effects;
  float volume = 1;  ///< 0 to 1
  bool loop = false;
  bool playOnAwake = false;

  /// Starts the clip again from its beginning (a one-shot may overlap its last play).
  void Play();
  /// Stops the clip; a looping one stays stopped when a device connects.
  void Stop();
  bool IsPlaying() const;
  int PlayCount() const { return plays_; }

  void Start() override;
  void Load(FieldReader& f) override;

 private:
  friend void ConnectAudioDevice(SceneContext&, AudioDevice*);
  AudioDevice* Device() const;
  /// Stops this source's voice on the device being disconnected and forgets it.
  void LeaveDevice(AudioDevice& device);
  /// Starts a looping clip that was asked to play on the device just connected, unless
  /// it plays there already.
  void Resume();
  int voice_ = 0;
  int plays_ = 0;
  bool loopWanted_ = false;  ///< a looping clip was asked to play and not stopped
};

}  // namespace sf
