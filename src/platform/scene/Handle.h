#pragma once
#include <cstdint>
#include <functional>

namespace sf {

/// Generational reference to a scene object. A handle whose object has been freed
/// never resolves again, even after its slot is reused: the slot's generation moves on.
/// Generation 0 is the null handle.
struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;

  constexpr bool IsNull() const { return generation == 0; }
  constexpr explicit operator bool() const { return generation != 0; }
  constexpr bool operator==(const ObjectHandle&) const = default;

  /// Packs the handle into one integer (for physics user data and hashing).
  constexpr uint64_t Pack() const { return (uint64_t(generation) << 32) | index; }
  static constexpr ObjectHandle Unpack(uint64_t v) {
    return {uint32_t(v & 0xffffffffu), uint32_t(v >> 32)};
  }
};

}  // namespace sf

template <>
struct std::hash<sf::ObjectHandle> {
  size_t operator()(const sf::ObjectHandle& h) const noexcept {
    return std::hash<uint64_t>()(h.Pack());
  }
};
