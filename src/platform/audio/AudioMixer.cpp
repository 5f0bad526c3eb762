/*
 * Keeps the volume levels in decibels and passes them to the connected device as linear gains. The
 * stored level is what lasts: with no device, Apply does nothing, and ApplyAll sends both levels
 * later.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/SceneContext.h"
#include "platform/scene/FieldReader.h"

namespace sf {

namespace {
constexpr std::string_view kMusic = "MusicVolume";
constexpr std::string_view kEffects = "EffectsVolume";
}  // namespace

AudioMixer::AudioMixer() {
  parameters_[std::string(kMusic)] = 0;
  parameters_[std::string(kEffects)] = 0;
}

float AudioMixer::DecibelsToGain(float db) {
  // Written as a negation so that NaN also gives silence. Above the threshold, -20 dB gives 0.1
  // and 20 dB gives 10.
  if (!(db > kSilentDb)) return 0;
  return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

bool AudioMixer::SetFloat(std::string_view name, float db) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  // Any value that is not finite, even positive infinity, is stored as silence rather than clamped
  // to the loudest level.
  it->second = std::isfinite(db) ? std::clamp(db, kSilentDb, kMaxDb) : kSilentDb;
  Apply(name);
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& out) const {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  out = it->second;
  return true;
}

void AudioMixer::Apply(std::string_view name) const {
  // The scene is reached only while the component is alive; before that, a level is just stored.
  AudioDevice* d = IsAlive() ? GetScene().Context().Find<AudioDevice>() : nullptr;
  if (!d) return;
  float gain = DecibelsToGain(parameters_.find(name)->second);
  d->SetGroupGain(name == kMusic ? AudioGroup::Music : AudioGroup::Effects, gain);
}

void AudioMixer::ApplyAll() const {
  Apply(kMusic);
  Apply(kEffects);
}

void AudioMixer::Created() { ApplyAll(); }

void AudioMixer::Load(FieldReader& f) {
  for (std::string_view name : {kMusic, kEffects}) {
    float db = f.Float(name, 0);
    if (db < kSilentDb || db > kMaxDb) f.Fail(name, "goes from -80 to 20 dB");
    parameters_[std::string(name)] = db;
  }
}

}  // namespace sf
