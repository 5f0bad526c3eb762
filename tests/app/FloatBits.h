#pragma once
// The bits of a float or a double, for fingerprints. std::bit_cast would do, but the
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

}  // namespace sf::test
