#pragma once
#include <cstring>
#include <type_traits>

namespace sf {

/// The bits of `from` read as a `To` of the same size: what std::bit_cast does, for the
/// browser build's library, which has no std::bit_cast.
template <class To, class From>
To BitCopy(const From& from) {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
}

}  // namespace sf
