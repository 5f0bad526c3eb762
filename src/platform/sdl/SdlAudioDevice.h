#pragma once
#include <SDL2/SDL_audio.h>

#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/VoiceMixer.h"

namespace sf {

/// Plays the sound bank through an SDL audio device: the device's callback asks the
/// VoiceMixer for each buffer, and every call from the game takes the device's lock.
/// Without an audio device it stays silent, says so once in the log, and every call
/// is a no-op.
class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  /// Opens the device and synthesizes the bank at its rate; false when silent.
  bool Open();
  bool IsOpen() const { return device_ != 0; }

  int Play(std::string_view clip, AudioGroup group, float volume, bool loop) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetGroupGain(AudioGroup group, float gain) override;
  float GroupGain(AudioGroup group) const override { return gains_[int(group)]; }

 private:
  /// Holds the device's lock for a scope (nothing without a device).
  class Lock {
   public:
    explicit Lock(SDL_AudioDeviceID d) : d_(d) { if (d_) SDL_LockAudioDevice(d_); }
    ~Lock() { if (d_) SDL_UnlockAudioDevice(d_); }
   private:
    SDL_AudioDeviceID d_;
  };
  static void Callback(void* self, Uint8* stream, int bytes);
  bool StartDriver(std::string& why);
  bool subsystem_ = false;
  SDL_AudioDeviceID device_ = 0;
  float gains_[2] = {1, 1};
  std::unique_ptr<VoiceMixer> mixer_;
};

}  // namespace sf
