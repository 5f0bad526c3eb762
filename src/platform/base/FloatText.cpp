#include "platform/base/FloatText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <type_traits>

namespace sf::float_text {

namespace {

/// Makes printf and strtod on this thread use the C locale's "." for as long as it
/// lives: the process locale may have a comma (or a longer separator) as its point.
class CNumbers {
 public:
  CNumbers() : previous_(Locale() ? uselocale(Locale()) : locale_t(0)) {}
  ~CNumbers() {
    if (previous_) uselocale(previous_);
  }
  CNumbers(const CNumbers&) = delete;
  CNumbers& operator=(const CNumbers&) = delete;

 private:
  static locale_t Locale() {
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    return c;
  }
  locale_t previous_;
};

/// Wide enough for any double written out in full (309 integer digits, or 17 digits
/// with an exponent).
constexpr int kBufferSize = 400;

std::string NotFinite(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  return value < 0 ? "-inf" : "inf";
}

/// A value's decimal digits without leading or trailing zeros and the power of ten of
/// the first one: 0.0125 is {"125", -2}.
struct Digits {
  std::string digits;
  int exponent = 0;
};

/// The digits of a text printf wrote with "%e" ("1.250e-02" is {"1250", -2}).
Digits FromExponentText(const char* text) {
  Digits d;
  const char* p = text;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits += *p;
  d.exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  return d;
}

/// Whether a decimal text reads back as `value` (the decimal rounded to T's precision).
template <typename T>
bool ReadsBackAs(const char* text, T value) {
  if constexpr (std::is_same_v<T, float>) return std::strtof(text, nullptr) == value;
  else return std::strtod(text, nullptr) == value;
}

/// The decimal one unit of the last digit above `d`, with as many digits: above
/// 9.99e4 lies 1.00e5.
Digits NextUp(Digits d) {
  std::string& s = d.digits;
  size_t i = s.size();
  while (i > 0 && s[i - 1] == '9') s[--i] = '0';
  if (i > 0) {
    s[i - 1]++;
  } else {
    s.insert(s.begin(), '1');
    s.pop_back();
    d.exponent++;
  }
  return d;
}

template <typename T>
bool ReadsBackAs(const Digits& d, T value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%c.%se%d", d.digits[0], d.digits.c_str() + 1, d.exponent);
  return ReadsBackAs(buf, value);
}

/// The nearest decimal with `count` significant digits that reads back as `magnitude`
/// (a positive finite value), into `d`; false when no decimal of that length does.
/// It tries the nearest decimal (ties to even, as printf rounds the exact binary
/// value); at a power of two also the one above: there the values below lie twice as
/// close together as those above, so the nearest decimal may lie below, too far to read
/// back, where the one above, a little farther away, still does. Anywhere else the gaps
/// are equal, and where the nearest decimal fails, every other of its length fails too.
template <typename T>
bool ReadsBackWith(T magnitude, bool powerOfTwo, int count, Digits& d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", count - 1, double(magnitude));
  if (ReadsBackAs(buf, magnitude)) {
    d = FromExponentText(buf);
    return true;
  }
  if (!powerOfTwo) return false;
  Digits up = NextUp(FromExponentText(buf));
  if (!ReadsBackAs(up, magnitude)) return false;
  d = up;
  return true;
}

/// The fewest digits that read back as `magnitude` (a positive finite value); among
/// candidates of that length the nearest. A length that reads back stays one with a
/// digit more (its decimal is one of theirs, with a zero behind), so the fewest is
/// found by halving the range of lengths. The first try is one digit short of the
/// most: most values that are not short need all the digits of their type (a sum of
/// money rarely lands on a short decimal), and those are then done in two tries; any
/// other takes about five instead of up to seventeen.
template <typename T>
Digits Shortest(T magnitude) {
  int exponent = 0;
  const bool powerOfTwo = std::frexp(magnitude, &exponent) == T(0.5);
  Digits d, found;
  // Invariant: `low` - 1 digits do not read back, `high` digits do (the most a T needs).
  int low = 1, high = std::numeric_limits<T>::max_digits10;
  bool haveHigh = false;
  for (int mid = high - 1; low < high; mid = low + (high - low) / 2) {
    if (ReadsBackWith(magnitude, powerOfTwo, mid, found)) {
      high = mid;
      d = found;
      haveHigh = true;
    } else {
      low = mid + 1;
    }
  }
  if (!haveHigh) ReadsBackWith(magnitude, powerOfTwo, high, d);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

template <typename T>
std::string ShortestFixedOf(T value) {
  if (!std::isfinite(value)) return NotFinite(double(value));
  std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) return sign + "0";
  CNumbers c;
  Digits d = Shortest(std::fabs(value));
  int count = int(d.digits.size());
  // Shortest digits followed by zeros would stand for another whole number than the
  // value: write the exact one.
  if (d.exponent >= count) return Whole(double(value));
  if (d.exponent < 0) return sign + "0." + std::string(size_t(-d.exponent - 1), '0') + d.digits;
  std::string text = sign + d.digits.substr(0, size_t(d.exponent) + 1);
  if (d.exponent + 1 < count) text += "." + d.digits.substr(size_t(d.exponent) + 1);
  return text;
}

}  // namespace

std::string ShortestFixed(double value) { return ShortestFixedOf(value); }
std::string ShortestFixed(float value) { return ShortestFixedOf(value); }

std::string Whole(double value) {
  if (!std::isfinite(value)) return NotFinite(value);
  CNumbers c;
  char buf[kBufferSize];
  int n = std::snprintf(buf, sizeof buf, "%.0f", value);
  return std::string(buf, size_t(n));
}

double RoundedToSignificant(double value, int significant) {
  if (!std::isfinite(value)) return value;
  CNumbers c;
  char buf[kBufferSize];
  std::snprintf(buf, sizeof buf, "%.*e", std::clamp(significant, 1, 17) - 1, value);
  return std::strtod(buf, nullptr);
}

}  // namespace sf::float_text
