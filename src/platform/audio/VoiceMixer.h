#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSynth.h"

namespace sf {

/// Mixes the playing voices of a sound bank into 16-bit stereo, the work of an audio
/// device's output callback.
///
/// So that many balls finishing at once stay pleasant: one clip plays at most
/// kVoicesPerClip times at once (a new start fades out the oldest), there are at most
/// kMaxVoices voices in all, and the sum passes a peak limiter: when it would pass
/// kCeiling the limiter turns the whole mix down at once and lets it back up over a
/// tenth of a second, so the output never clips and quiet sounds pass untouched. Bus
/// gains and stolen voices ramp over a few milliseconds, so muting or a voice limit
/// never clicks.
///
/// Not thread-safe: the device holds its audio lock around every call.
class VoiceMixer {
 public:
  static constexpr int kVoicesPerClip = 4;
  static constexpr int kMaxVoices = 24;
  /// The highest level the output reaches (about -1 dB of full scale).
  static constexpr float kCeiling = 0.89f;

  /// Synthesizes the game's sound bank at `sampleRate`.
  explicit VoiceMixer(int sampleRate);

  int SampleRate() const { return rate_; }
  /// A voice id (0: nothing plays, for a clip the bank lacks or a one-shot on a muted
  /// bus). `volume` is 0 to 1.
  int Play(std::string_view clip, AudioGroup group, float volume, bool loop);
  void Stop(int voice);
  bool IsPlaying(int voice) const;
  void SetGroupGain(AudioGroup group, float gain);
  float GroupGain(AudioGroup group) const { return target_[int(group)]; }

  /// Writes `frames` stereo frames (2 × frames samples, left then right) and moves
  /// every voice on.
  void Mix(int16_t* out, size_t frames);

  /// Voices sounding now, fading ones included.
  int ActiveVoices() const { return int(voices_.size()); }
  /// Voices of one clip that are not fading out.
  int VoicesOf(std::string_view clip) const;

  /// The limiter's gain now: 1 while the mix stays below the ceiling.
  float LimiterGain() const { return limiterGain_; }

 private:
  struct Voice {
    int id = 0;
    const SoundClip* clip = nullptr;
    size_t position = 0;  ///< next frame
    AudioGroup group = AudioGroup::Effects;
    float volume = 1;
    bool loop = false;
    int fadeLeft = 0;     ///< frames of fade-out left; 0: not fading, -1: faded out
    bool mixed = false;   ///< went into a buffer already
  };
  const SoundClip* Find(std::string_view clip) const;
  /// Fades the voice out over kFadeFrames (stolen or stopped voices).
  void FadeOut(Voice& v);
  /// Drops the quietest-to-lose voice to make room: the oldest fading one, else the
  /// oldest one-shot.
  void MakeRoom();

  int rate_;
  int fadeFrames_;
  std::vector<SoundClip> bank_;
  std::vector<Voice> voices_;
  std::vector<float> mix_;
  float target_[2] = {1, 1};
  float current_[2] = {1, 1};
  float limiterGain_ = 1;
  float limiterRelease_ = 0;  ///< share of the way back to 1 per frame
  int nextId_ = 1;
};

}  // namespace sf
