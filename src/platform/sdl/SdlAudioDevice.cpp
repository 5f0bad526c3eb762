#include "platform/sdl/SdlAudioDevice.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include "platform/base/Log.h"

namespace sf {

SdlAudioDevice::~SdlAudioDevice() {
  // Closing the device ends the callbacks, which must happen before the mixer member is destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::StartDriver(std::string& why) {
#ifdef __EMSCRIPTEN__
  // A browser has one driver, Web Audio. Its context starts suspended until the
  // player's first tap (the page resumes it then), so the game's voices wait for it.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return subsystem_ = true;
  why = SDL_GetError();
  return false;
#endif
  if (std::getenv("SDL_AUDIODRIVER")) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return subsystem_ = true;
    why = SDL_GetError();
    return false;
  }
  // Only drivers that can find something here: the others print complaints before
  // they fail (ALSA with no card, sndio with no server).
  auto hasCard = [] {
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos && !first.empty();
  };
  bool session = std::getenv("XDG_RUNTIME_DIR") || std::getenv("PULSE_SERVER");
  const std::pair<const char*, bool> candidates[] = {{"pipewire", session}, {"pulseaudio", session}, {"alsa", hasCard()}};
  for (auto [name, worth] : candidates) {
    if (!worth) continue;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, name);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return subsystem_ = true;
  }
  why = "no sound server or sound card found";
  return false;
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  // A stereo frame is two 16-bit samples, 4 bytes, so a 4096-byte buffer asks for 1024 frames.
  device->mixer_->Mix(reinterpret_cast<int16_t*>(stream), size_t(bytes) / (2 * sizeof(int16_t)));
}

bool SdlAudioDevice::Open() {
  std::string why;
  if (!StartDriver(why)) {
    Log::Info("audio: no audio device (" + why + "); the game plays silently");
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  // SDL converts the format and channels if the device wants others; only the rate is
  // taken as the device has it, and the bank is made at that rate. It is made at the
  // rate asked for before the device opens: an open device plays silence until it is
  // unpaused, and the music would start that much late.
  auto mixer = std::make_unique<VoiceMixer>(want.freq);
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) {
    Log::Info(std::string("audio: no audio device (") + SDL_GetError() + "); the game plays silently");
    return false;
  }
  mixer_ = have.freq == mixer->SampleRate() ? std::move(mixer) : std::make_unique<VoiceMixer>(have.freq);
  mixer_->SetGroupGain(AudioGroup::Music, gains_[int(AudioGroup::Music)]);
  mixer_->SetGroupGain(AudioGroup::Effects, gains_[int(AudioGroup::Effects)]);
  device_ = id;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

int SdlAudioDevice::Play(std::string_view clip, AudioGroup group, float volume, bool loop) {
  if (!device_) return 0;
  Lock lock(device_);
  return mixer_->Play(clip, group, volume, loop);
}

void SdlAudioDevice::Stop(int voice) {
  // 0 is what Play returns without a device, so a caller can pass its result on unchecked.
  if (!device_ || voice == 0) return;
  Lock lock(device_);
  mixer_->Stop(voice);
}

bool SdlAudioDevice::IsPlaying(int voice) const {
  if (!device_ || voice == 0) return false;
  Lock lock(device_);
  return mixer_->IsPlaying(voice);
}

void SdlAudioDevice::SetGroupGain(AudioGroup group, float gain) {
  // Stored even without a device, so GroupGain reads it back and a later Open applies it; negative
  // gains become 0.
  gains_[int(group)] = gain < 0 ? 0 : gain;
  if (!device_) return;
  Lock lock(device_);
  mixer_->SetGroupGain(group, gains_[int(group)]);
}

}  // namespace sf
