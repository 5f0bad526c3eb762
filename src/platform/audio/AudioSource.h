#pragma once
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/scene/Component.h"

namespace sf {

/// Plays one clip of the sound bank ("ballPop", "coin", "weaponSet", "click",
/// "whoosh", "music") through the Music or Effects bus of the mixer.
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
  void Stop();
  bool IsPlaying() const;
  int PlayCount() const { return plays_; }

  void Start() override;
  void Load(FieldReader& f) override;

 private:
  AudioDevice* Device() const;
  int voice_ = 0;
  int plays_ = 0;
};

}  // namespace sf
