#pragma once
#include <cstdint>
#include <string>

namespace sf {

/// Strict readers of command-line values: the whole text must be the number, written
/// in plain decimal ("12", "0.5"; no sign, exponent, hexadecimal, "inf" or "nan"),
/// and inside the given bounds. They return false for anything else.
bool ParseDecimal(const std::string& text, double lo, double hi, double& out);
bool ParseWhole(const std::string& text, uint64_t lo, uint64_t hi, uint64_t& out);

}  // namespace sf
