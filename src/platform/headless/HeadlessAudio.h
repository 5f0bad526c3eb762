#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace sf {

/// A silent audio device that remembers what was played, for tests and the headless
/// runner. One-shot clips end at once; looping clips play until stopped.
class HeadlessAudio : public AudioDevice {
 public:
  struct Played {
    std::string clip;
    AudioGroup group;
    float volume;  ///< the source's own
    float gain;    ///< the bus gain when it started
    bool loop;
    /// Whether a listener would have heard it: both volumes above zero.
    bool Audible() const { return volume > 0 && gain > 0; }
  };

  int Play(std::string_view clip, AudioGroup group, float volume, bool loop) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetGroupGain(AudioGroup group, float gain) override;
  float GroupGain(AudioGroup group) const override;

  const std::vector<Played>& History() const { return history_; }
  /// How many times a clip started (audible or not).
  int CountOf(std::string_view clip) const;
  int AudibleCountOf(std::string_view clip) const;
  void ClearHistory() { history_.clear(); }

 private:
  std::vector<Played> history_;
  std::vector<int> looping_;
  float gains_[2] = {1, 1};
  int nextVoice_ = 1;
};

}  // namespace sf
