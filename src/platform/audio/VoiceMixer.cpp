#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace sf {

VoiceMixer::VoiceMixer(int sampleRate) : rate_(std::clamp(sampleRate, 8000, 192000)) {
  fadeFrames_ = std::max(1, rate_ / 200);  // 5 ms
  // After a tenth of a second of release about 63% of the gap to full gain is closed.
  limiterRelease_ = 1 - std::exp(-1.0f / (0.1f * float(rate_)));
  // Voices hold pointers into this vector, so it must not grow or change once playing starts.
  for (std::string_view name : SoundSynth::Names()) bank_.push_back(SoundSynth::Make(name, rate_));
  voices_.reserve(kMaxVoices);
}

const SoundClip* VoiceMixer::Find(std::string_view clip) const {
  for (const SoundClip& c : bank_)
    if (c.name == clip) return c.samples.empty() ? nullptr : &c;
  return nullptr;
}

int VoiceMixer::VoicesOf(std::string_view clip) const {
  return int(std::count_if(voices_.begin(), voices_.end(),
                           [&](const Voice& v) { return v.clip->name == clip && v.fadeLeft == 0; }));
}

void VoiceMixer::FadeOut(Voice& v) {
  // A fade under way is left to run on; restarting it would jump the voice back to full level.
  if (v.fadeLeft == 0) v.fadeLeft = fadeFrames_;
}

void VoiceMixer::MakeRoom() {
  auto fading = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.fadeLeft != 0; });
  if (fading != voices_.end()) {
    voices_.erase(fading);
    return;
  }
  auto oneShot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
  // If all the voices are loops, the oldest loop goes.
  voices_.erase(oneShot != voices_.end() ? oneShot : voices_.begin());
}

int VoiceMixer::Play(std::string_view name, AudioGroup group, float volume, bool loop) {
  const SoundClip* clip = Find(name);
  if (!clip) return 0;
  // A one-shot started on a muted bus stays unheard, even if the bus opens while it
  // would still sound (the click of the switch that turns the effects on).
  if (!loop && target_[int(group)] <= 0) return 0;
  // The oldest voices of this clip go first: a new pop is the one worth hearing.
  int same = 0;
  // Walks from newest to oldest: three voices of the clip are left alone and the fourth and older
  // fade, so the new one makes four.
  for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
    if (it->clip == clip && it->fadeLeft == 0 && ++same >= kVoicesPerClip) FadeOut(*it);
  // Fading voices count here too, so one may be cut before its fade ends.
  if (int(voices_.size()) >= kMaxVoices) MakeRoom();
  Voice v;
  v.id = nextId_++;
  v.clip = clip;
  v.group = group;
  v.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  v.loop = loop;
  voices_.push_back(v);
  return v.id;
}

void VoiceMixer::Stop(int voice) {
  for (Voice& v : voices_)
    if (v.id == voice) FadeOut(v);
}

bool VoiceMixer::IsPlaying(int voice) const {
  return voice != 0 &&
         std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice && v.fadeLeft == 0; });
}

void VoiceMixer::SetGroupGain(AudioGroup group, float gain) {
  // The top of 10 is the linear gain of 20 dB, the most AudioMixer sends.
  target_[int(group)] = std::isfinite(gain) ? std::clamp(gain, 0.0f, 10.0f) : 0.0f;
}

void VoiceMixer::Mix(int16_t* out, size_t frames) {
  mix_.assign(frames * 2, 0.0f);
  float start[2] = {current_[0], current_[1]};
  // Bus gains move to their targets over the first few milliseconds of the buffer.
  size_t ramp = std::min(frames, size_t(fadeFrames_));
  for (Voice& v : voices_) {
    const int16_t* s = v.clip->samples.data();
    const size_t length = v.clip->Frames();
    // A voice started since the last buffer was never heard at the old gain: it starts
    // at the bus's new one (music started on a bus muted a moment ago stays silent).
    const float from = (v.mixed ? start[int(v.group)] : target_[int(v.group)]) * v.volume / 32768.0f;
    const float to = target_[int(v.group)] * v.volume / 32768.0f;
    v.mixed = true;
    float* m = mix_.data();
    size_t i = 0;
    while (i < frames) {
      if (v.position >= length) {
        if (!v.loop) break;
        v.position = 0;
      }
      size_t run = std::min(frames - i, length - v.position);
      const bool ramping = i < ramp && from != to;
      if (ramping) run = std::min(run, ramp - i);
      if (v.fadeLeft > 0) run = std::min(run, size_t(v.fadeLeft));
      const int16_t* src = s + 2 * v.position;
      float* dst = m + 2 * i;
      if (v.fadeLeft == 0 && !ramping) {
        for (size_t k = 0; k < run; ++k) {
          dst[2 * k] += float(src[2 * k]) * to;
          dst[2 * k + 1] += float(src[2 * k + 1]) * to;
        }
      } else {
        for (size_t k = 0; k < run; ++k) {
          size_t at = i + k;
          float g = ramping ? from + (to - from) * float(at) / float(ramp) : to;
          if (v.fadeLeft > 0) g *= float(v.fadeLeft - int(k)) / float(fadeFrames_);
          dst[2 * k] += float(src[2 * k]) * g;
          dst[2 * k + 1] += float(src[2 * k + 1]) * g;
        }
        if (v.fadeLeft > 0) {
          v.fadeLeft -= int(run);
          if (v.fadeLeft <= 0) v.fadeLeft = -1;  // faded out: removed below
        }
      }
      v.position += run;
      i += run;
      if (v.fadeLeft < 0) break;
    }
  }
  current_[0] = target_[0];
  current_[1] = target_[1];
  // Done: one-shots past their end and voices whose fade ran out.
  std::erase_if(voices_, [](const Voice& v) { return v.fadeLeft < 0 || (!v.loop && v.position >= v.clip->Frames()); });
  // The limiter: instant attack (a frame never passes the ceiling), smooth release.
  float g = limiterGain_;
  for (size_t i = 0; i < frames; ++i) {
    float l = mix_[2 * i], r = mix_[2 * i + 1];
    float peak = std::max(std::abs(l), std::abs(r));
    g += (1 - g) * limiterRelease_;
    if (peak * g > kCeiling) g = kCeiling / peak;
    out[2 * i] = int16_t(std::lround(l * g * 32767.0f));
    out[2 * i + 1] = int16_t(std::lround(r * g * 32767.0f));
  }
  limiterGain_ = g;
}

}  // namespace sf
