#pragma once
// The bits of a float or a double, and a fingerprint of many of them. std::bit_cast would do, but the
// browser build's C++ library lacks it; a copy of the bytes is what it does anyway.
#include <cstdint>
#include <cstring>

namespace sf::test {

inline uint32_t BitsOf(float f) {
  static_assert(sizeof(float) == sizeof(uint32_t));
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

inline uint64_t BitsOf(double d) {
  static_assert(sizeof(double) == sizeof(uint64_t));
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}

/// An FNV-1a hash of the bits it is given: the determinism tests' fingerprint of a game.
struct Fingerprint {
  uint64_t hash = 1469598103934665603ull;
  void Add(uint64_t bits) {
    for (int i = 0; i < 8; ++i) {
      hash ^= (bits >> (8 * i)) & 0xffu;
      hash *= 1099511628211ull;
    }
  }
  void Add(float f) { Add(uint64_t(BitsOf(f))); }
  void Add(double d) { Add(BitsOf(d)); }
};

}  // namespace sf::test
