#include "platform/base/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <system_error>

namespace sf {

namespace {

NumberFormat& CurrentFormat() {
  static NumberFormat f = NumberFormat::Invariant();
  return f;
}

// Wide enough for any double in fixed notation (309 integer digits) plus the decimals
// we allow; std::to_chars never writes past the end it is given.
constexpr int kMaxDecimals = 40;
constexpr size_t kBufferSize = 400;

/// "-0.00" and "-0" read as zero: a tiny negative residue (a buffer that went a hair
/// below 0 after its credits expired) must not show a minus sign.
void DropSignOfZero(std::string& s) {
  if (s.empty() || s[0] != '-') return;
  bool allZero = std::all_of(s.begin() + 1, s.end(), [](char c) { return c == '0' || c == '.'; });
  if (allZero) s.erase(0, 1);
}

/// Swaps the C-locale point for the format's separator (which may be several bytes).
std::string WithSeparator(std::string s, const std::string& separator) {
  DropSignOfZero(s);
  if (auto p = s.find('.'); p != std::string::npos) s.replace(p, 1, separator);
  return s;
}

}  // namespace

NumberFormat NumberFormat::FromLocale() {
  const lconv* lc = std::localeconv();
  std::string sep = lc && lc->decimal_point && *lc->decimal_point ? lc->decimal_point : ".";
  return NumberFormat(sep);
}

const NumberFormat& NumberFormat::Current() { return CurrentFormat(); }
void NumberFormat::SetCurrent(NumberFormat format) { CurrentFormat() = std::move(format); }

// std::to_chars ignores the process locale, so the texts follow this format alone
// whatever LC_NUMERIC says.
std::string NumberFormat::Fixed(double value, int decimals) const {
  char buf[kBufferSize];
  int precision = std::clamp(decimals, 0, kMaxDecimals);
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
  if (ec != std::errc()) return "";
  return WithSeparator(std::string(buf, end), decimal_);
}

std::string NumberFormat::General(double value, int significant) const {
  char buf[kBufferSize];
  int precision = std::clamp(significant, 1, 17);
  // Round to the significant digits first, then write the rounded value in its shortest
  // plain form, so a large value reads 12345680 rather than 1.234568e+07.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
  if (ec != std::errc()) return "";
  if (!std::isfinite(value)) return std::string(buf, end);
  double rounded = 0;
  std::from_chars(buf, end, rounded);
  auto [plainEnd, plainEc] = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed);
  if (plainEc != std::errc()) return "";
  return WithSeparator(std::string(buf, plainEnd), decimal_);
}

}  // namespace sf
