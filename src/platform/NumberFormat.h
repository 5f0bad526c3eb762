#pragma once
#include <string>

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
  /// `value` rounded to `decimals` decimals, with this format's separator, no grouping.
  std::string Fixed(double value, int decimals) const;
  /// Shortest text with up to `significant` significant digits (no exponent for the
  /// magnitudes the game shows).
  std::string General(double value, int significant = 7) const;

  /// The format every text function uses; set once at start-up (tests may swap it).
  static const NumberFormat& Current();
  static void SetCurrent(NumberFormat format);

 private:
  std::string decimal_;
};

}  // namespace sf
