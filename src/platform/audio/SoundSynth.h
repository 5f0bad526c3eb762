#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

/// A synthesized sound: 16-bit stereo samples, interleaved left and right.
struct SoundClip {
  std::string name;
  int sampleRate = 44100;
  bool loops = false;  ///< made to repeat seamlessly
  std::vector<int16_t> samples;
  size_t Frames() const { return samples.size() / 2; }
  float Seconds() const { return float(Frames()) / float(sampleRate); }
};

/// The game's sound bank, made by code at start-up: five effects ("ballPop",
/// "coin", "weaponSet", "click", "whoosh") and a calm music loop ("music").
/// The same name and rate always give the same samples.
class SoundSynth {
 public:
  static const std::vector<std::string_view>& Names();
  static bool Has(std::string_view name);
  /// "ballPop, coin, ..." for error messages.
  static std::string NameList();
  /// Empty samples for a name the bank lacks.
  static SoundClip Make(std::string_view name, int sampleRate = 44100);
};

}  // namespace sf
