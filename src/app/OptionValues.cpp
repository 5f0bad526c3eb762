/*
 * Checks every character before converting, because the C library's own parsers also take signs,
 * exponents and leading spaces; `out` is written only on success.
 */
#include "app/OptionValues.h"

#include <cerrno>
#include <cstdlib>

namespace sf {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool ParseDecimal(const std::string& text, double lo, double hi, double& out) {
  size_t i = 0, digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // At least one digit is needed on either side of the point, so "5." and ".5" pass but "." does
  // not.
  if (digits == 0 || i != text.size()) return false;
  errno = 0;
  double v = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE || !(v >= lo && v <= hi)) return false;
  out = v;
  return true;
}

bool ParseWhole(const std::string& text, uint64_t lo, uint64_t hi, uint64_t& out) {
  // The largest 64-bit value has 20 digits.
  if (text.empty() || text.size() > 20) return false;
  for (char c : text)
    if (!IsDigit(c)) return false;
  errno = 0;
  unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
  if (errno == ERANGE || v < lo || v > hi) return false;
  out = uint64_t(v);
  return true;
}

}  // namespace sf
