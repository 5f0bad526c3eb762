#pragma once
#include <string>
#include <utility>

namespace sf {

/// The device's number format, taken from the locale (LC_NUMERIC): its decimal
/// separator and no grouping. In the C locale the separator is ".".
class NumberFormat {
 public:
  /// Reads the process locale (call after setlocale(LC_ALL, "")).
  static NumberFormat FromLocale();
  static NumberFormat Invariant() { return NumberFormat("."); }
  explicit NumberFormat(std::string decimalSeparator) : decimal_(std::move(decimalSeparator)) {}

  const std::string& DecimalSeparator() const { return decimal_; }
  /// `value` rounded to `decimals` decimals (0 to 40), with this format's separator, no
  /// grouping. Independent of the process locale; a value that rounds to zero has no sign.
  ///
  /// With decimals, rounds the value as it reads in full, half away from zero: the
  /// digits rounded are the shortest ones that give the value back (1.005 reads "1.005",
  /// although the double nearest to it lies a hair below), so 2.25 gives "2.3", 1.005
  /// gives "1.01" and -0.125 gives "-0.13" at two decimals. The float overload reads a
  /// float's own shortest digits (2.675f is "2.675", not the 2.6749999523 its double
  /// would show). Whole-number texts take the nearest whole number, ties to even
  /// (234.5 reads "234"): money shown next to whole prices never rounds up on a tie.
  std::string Fixed(double value, int decimals) const;
  std::string Fixed(float value, int decimals) const;
  /// Shortest text with up to `significant` significant digits, always in plain notation
  /// (10000000, never 1e+07).
  std::string General(double value, int significant = 7) const;

  /// The format every text function uses; set once at start-up (tests may swap it).
  static const NumberFormat& Current();
  static void SetCurrent(NumberFormat format);

 private:
  std::string decimal_;
};

}  // namespace sf
