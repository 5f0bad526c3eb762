/*
 * Formats numbers with snprintf and then swaps the first "." for the chosen decimal separator. One
 * shared current format serves all callers and stays invariant until SetCurrent replaces it.
 */
#include "platform/NumberFormat.h"

#include <clocale>
#include <cmath>
#include <cstdio>

namespace sf {

namespace {
NumberFormat& CurrentFormat() {
  static NumberFormat f = NumberFormat::Invariant();
  return f;
}
}  // namespace

NumberFormat NumberFormat::FromLocale() {
  const lconv* lc = std::localeconv();
  // A missing or empty separator falls back to ".", so decimals never run into the whole part.
  std::string sep = lc && lc->decimal_point && *lc->decimal_point ? lc->decimal_point : ".";
  return NumberFormat(sep);
}

const NumberFormat& NumberFormat::Current() { return CurrentFormat(); }
void NumberFormat::SetCurrent(NumberFormat format) { CurrentFormat() = std::move(format); }

std::string NumberFormat::Fixed(double value, int decimals) const {
  char buf[64];
  // A negative precision would make printf use its default of six decimals, so it is raised to 0.
  std::snprintf(buf, sizeof buf, "%.*f", decimals < 0 ? 0 : decimals, value);
  std::string s = buf;
  // snprintf follows LC_NUMERIC, which the game keeps at "C"; swap in our separator.
  if (auto p = s.find('.'); p != std::string::npos) s.replace(p, 1, decimal_);
  return s;
}

std::string NumberFormat::General(double value, int significant) const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", significant, value);
  std::string s = buf;
  // With "," as separator, 1234.5 becomes "1234,5".
  if (auto p = s.find('.'); p != std::string::npos) s.replace(p, 1, decimal_);
  return s;
}

}  // namespace sf
