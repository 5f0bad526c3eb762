#include "platform/sdl/SdlAudioDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include "platform/base/Log.h"

namespace sf {

namespace {
constexpr int kChannels = 24;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::StartDriver(std::string& why) {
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

bool SdlAudioDevice::Open() {
  std::string why;
  if (!StartDriver(why) || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    if (why.empty()) why = Mix_GetError();
    Log::Info("audio: no audio device (" + why + "); the game plays silently");
    return false;
  }
  int rate = 44100, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  Mix_QuerySpec(&rate, &format, &channels);
  if (format != AUDIO_S16SYS || channels != 2) {
    Log::Info("audio: the device wants another sample format; the game plays silently");
    Mix_CloseAudio();
    return false;
  }
  Mix_AllocateChannels(kChannels);
  channels_.assign(kChannels, Voice{});
  clips_.reserve(SoundSynth::Names().size());
  for (std::string_view name : SoundSynth::Names()) {
    clips_.push_back(SoundSynth::Make(name, rate));
    SoundClip& c = clips_.back();
    // The chunk points into the clip's samples, which live as long as this device.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.samples.data()), Uint32(c.samples.size() * 2));
    if (chunk) chunks_[c.name] = chunk;
  }
  open_ = true;
  return true;
}

int SdlAudioDevice::Play(std::string_view clip, AudioGroup group, float volume, bool loop) {
  if (!open_) return 0;
  auto it = chunks_.find(clip);
  if (it == chunks_.end()) return 0;
  int ch = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
  if (ch < 0 || ch >= kChannels) return 0;  // every channel busy: the sound is dropped
  channels_[size_t(ch)] = {nextVoice_, group, std::clamp(volume, 0.0f, 1.0f)};
  ApplyVolume(ch);
  return nextVoice_++;
}

void SdlAudioDevice::ApplyVolume(int ch) {
  const Voice& v = channels_[size_t(ch)];
  Mix_Volume(ch, int(std::lround(MIX_MAX_VOLUME * v.volume * std::min(1.0f, gains_[int(v.group)]))));
}

void SdlAudioDevice::Stop(int voice) {
  if (!open_ || voice == 0) return;
  for (int ch = 0; ch < kChannels; ++ch)
    if (channels_[size_t(ch)].id == voice) Mix_HaltChannel(ch);
}

bool SdlAudioDevice::IsPlaying(int voice) const {
  if (!open_ || voice == 0) return false;
  for (int ch = 0; ch < kChannels; ++ch)
    if (channels_[size_t(ch)].id == voice) return Mix_Playing(ch) != 0;
  return false;
}

void SdlAudioDevice::SetGroupGain(AudioGroup group, float gain) {
  gains_[int(group)] = std::max(0.0f, gain);
  if (!open_) return;
  for (int ch = 0; ch < kChannels; ++ch)
    if (channels_[size_t(ch)].id && channels_[size_t(ch)].group == group) ApplyVolume(ch);
}

}  // namespace sf
