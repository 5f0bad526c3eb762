#include "platform/base/NumberFormat.h"

#include "platform/base/FloatText.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <string_view>

namespace sf {

namespace {

NumberFormat& CurrentFormat() {
  static NumberFormat f = NumberFormat::Invariant();
  return f;
}

constexpr int kMaxDecimals = 40;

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

/// Rounds a plain decimal text ("-12.345", as float_text writes a value's shortest
/// fixed form) to `decimals` decimals, half away from zero: the magnitude goes up when
/// the first dropped digit is 5 or more, which on the exact digits is the same as "the
/// dropped part is at least one half".
std::string RoundHalfAway(const char* first, const char* last, int decimals) {
  std::string_view text(first, size_t(last - first));
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // The kept digits, without the point: the whole part, then `decimals` decimals.
  std::string digits(whole);
  for (int i = 0; i < decimals; ++i) digits += size_t(i) < fraction.size() ? fraction[size_t(i)] : '0';
  bool up = size_t(decimals) < fraction.size() && fraction[size_t(decimals)] >= '5';
  if (up) {
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) digits.insert(digits.begin(), '1');
    else digits[i - 1]++;
  }
  std::string out;
  out.reserve(digits.size() + 2);
  if (negative) out += '-';
  size_t wholeDigits = digits.size() - size_t(decimals);
  out.append(digits, 0, wholeDigits);
  if (decimals > 0) {
    out += '.';
    out.append(digits, wholeDigits, std::string::npos);
  }
  return out;
}

/// Shared by both overloads. Whole-number texts keep the nearest whole number with ties
/// to even (money and prices stand side by side in them, and the damage total's label
/// decides when to rewrite itself by the same rule); texts with decimals round the
/// shortest fixed digits of `value`, half away from zero.
template <typename T>
std::string FixedFromShortest(T value, int decimals, const std::string& separator) {
  int precision = std::clamp(decimals, 0, kMaxDecimals);
  if (precision == 0) return WithSeparator(float_text::Whole(double(value)), separator);
  std::string shortest = float_text::ShortestFixed(value);
  if (!std::isfinite(value)) return shortest;
  return WithSeparator(RoundHalfAway(shortest.data(), shortest.data() + shortest.size(), precision), separator);
}

}  // namespace

NumberFormat NumberFormat::FromLocale() {
  const lconv* lc = std::localeconv();
  std::string sep = lc && lc->decimal_point && *lc->decimal_point ? lc->decimal_point : ".";
  return NumberFormat(sep);
}

const NumberFormat& NumberFormat::Current() { return CurrentFormat(); }
void NumberFormat::SetCurrent(NumberFormat format) { CurrentFormat() = std::move(format); }

// float_text ignores the process locale, so the texts follow this format alone
// whatever LC_NUMERIC says.
std::string NumberFormat::Fixed(double value, int decimals) const {
  return FixedFromShortest(value, decimals, decimal_);
}

std::string NumberFormat::Fixed(float value, int decimals) const {
  return FixedFromShortest(value, decimals, decimal_);
}

std::string NumberFormat::General(double value, int significant) const {
  // Round to the significant digits first, then write the rounded value in its shortest
  // plain form, so a large value reads 12345680 rather than 1.234568e+07.
  double rounded = float_text::RoundedToSignificant(value, significant);
  if (!std::isfinite(rounded)) return float_text::ShortestFixed(rounded);
  return WithSeparator(float_text::ShortestFixed(rounded), decimal_);
}

}  // namespace sf
