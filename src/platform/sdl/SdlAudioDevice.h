#pragma once
#include <SDL2/SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSynth.h"

namespace sf {

/// Plays the sound bank through SDL_mixer, one mixer channel per voice. Without an
/// audio device it stays silent, says so once in the log, and every call is a no-op.
class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  /// Opens the device and synthesizes the bank at its rate; false when silent.
  bool Open();
  bool IsOpen() const { return open_; }

  int Play(std::string_view clip, AudioGroup group, float volume, bool loop) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetGroupGain(AudioGroup group, float gain) override;
  float GroupGain(AudioGroup group) const override { return gains_[int(group)]; }

 private:
  struct Voice {
    int id = 0;
    AudioGroup group = AudioGroup::Effects;
    float volume = 1;
  };
  bool StartDriver(std::string& why);
  void ApplyVolume(int channel);
  bool open_ = false;
  bool subsystem_ = false;
  float gains_[2] = {1, 1};
  std::vector<SoundClip> clips_;
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
  std::vector<Voice> channels_;
  int nextVoice_ = 1;
};

}  // namespace sf
