#pragma once
#include <cstdint>

namespace sf {

/// Seedable random source (xoshiro256**), identical on every machine so that a seed
/// replays the same game. The engine holds the global one; generator objects for
/// doubles are separate instances (see Fork).
class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed5eedULL) { Seed(seed); }
  void Seed(uint64_t seed);

  uint64_t NextU64();
  /// Uniform integer in [a, b); a when b <= a.
  int Range(int a, int b);
  /// Uniform float in [a, b], both ends included.
  float Range(float a, float b);
  /// Uniform double in [0, 1).
  double NextDouble();
  /// A new independent generator seeded from this one.
  Random Fork() { return Random(NextU64()); }

 private:
  uint64_t s_[4];
};

}  // namespace sf
