#include "services/Texts.h"

#include <cmath>

#include "platform/base/NumberFormat.h"

namespace sf {

namespace {

Notation gNotation = Notation::Standard;
unsigned gGeneration = 0;

constexpr std::string_view kNotationNames[] = {"Standard", "Letters", "Scientific", "Engineering"};

struct LargeUnit {
  double divisor;
  const char* suffix;
};

/// Thousands to trillions for an amount of at least `scale` × 1,000; there is nothing
/// beyond "T", so 5e15 reads 5000.00T. `scale` lifts every threshold alike (the money
/// buffer holds ten seconds of income, so its thresholds are ten times higher).
LargeUnit UnitFor(double amount, double scale) {
  if (amount >= 1e12 * scale) return {1e12, "T"};
  if (amount >= 1e9 * scale) return {1e9, "B"};
  if (amount >= 1e6 * scale) return {1e6, "M"};
  return {1e3, "K"};
}

/// Two decimals and a unit letter; the unit was chosen from the unrounded amount, so
/// 999,999 reads 1000.00K rather than 1.00M.
std::string StandardWithUnit(double value, LargeUnit unit) {
  return FixedText(value / unit.divisor, 2) + unit.suffix;
}

/// The mantissa and exponent of `value` (positive, finite) with the exponent a multiple
/// of `step`, and `digits` significant digits; a mantissa that rounds up to the next
/// power takes the next exponent (9999 reads 10.0e3 in engineering, 1.00e4 in scientific).
std::string WithExponent(double value, int step, int digits) {
  int e = int(std::floor(std::log10(value)));
  e -= ((e % step) + step) % step;
  double m = value / std::pow(10.0, e);
  int whole = m >= 100 ? 3 : m >= 10 ? 2 : 1;
  // Rounding may carry into another digit (9.999 to 10.00): count the digits again.
  for (int carry = 0; carry < 2; ++carry) {
    int decimals = digits > whole ? digits - whole : 0;
    double scale = std::pow(10.0, decimals);
    double rounded = std::round(m * scale) / scale;
    if (rounded >= std::pow(10.0, step)) {
      e += step;
      m /= std::pow(10.0, step);
      whole = 1;
      continue;
    }
    if (rounded >= std::pow(10.0, whole)) {
      ++whole;
      continue;
    }
    return FixedText(m, decimals) + "e" + std::to_string(e);
  }
  return FixedText(m, digits > whole ? digits - whole : 0) + "e" + std::to_string(e);
}

/// Letters past T: aa for 10^15, ab for 10^18, ..., az, ba, ...
std::string LettersWithUnit(double value, LargeUnit unit) {
  if (unit.divisor < 1e12 || value < 1e15) return StandardWithUnit(value, unit);
  int group = int(std::floor(std::log10(value) / 3));  // 5 for 10^15
  int k = group - 5;
  if (k >= 26 * 26) return WithExponent(value, 1, 3);
  std::string suffix = {char('a' + k / 26), char('a' + k % 26)};
  return FixedText(value / std::pow(10.0, 3 * group), 2) + suffix;
}

/// A large amount in the current notation; `unit` is the standard form's choice.
std::string WithUnit(double value, LargeUnit unit) {
  if (!(value > 0) || !std::isfinite(value)) return StandardWithUnit(value, unit);
  switch (gNotation) {
    case Notation::Standard: break;
    case Notation::Letters: return LettersWithUnit(value, unit);
    case Notation::Scientific: return WithExponent(value, 1, 3);
    case Notation::Engineering: return WithExponent(value, 3, 3);
  }
  return StandardWithUnit(value, unit);
}

}  // namespace

void SetNotation(Notation notation) {
  if (notation == gNotation) return;
  gNotation = notation;
  ++gGeneration;
}
Notation CurrentNotation() { return gNotation; }
unsigned NotationGeneration() { return gGeneration; }
std::string_view NotationName(Notation notation) { return kNotationNames[int(notation)]; }
bool NotationFromName(std::string_view name, Notation& out) {
  for (int i = 0; i < 4; ++i)
    if (kNotationNames[i] == name) {
      out = Notation(i);
      return true;
    }
  return false;
}

std::string FixedText(double value, int decimals) { return NumberFormat::Current().Fixed(value, decimals); }
std::string FixedText(float value, int decimals) { return NumberFormat::Current().Fixed(value, decimals); }

std::string GeneralNumberText(float value) { return NumberFormat::Current().General(value, 7); }

std::string MoneyText(double money) {
  if (!std::isfinite(money)) return FixedText(money, 2);
  if (money < 100) return FixedText(money, 2);
  if (money < 1000) return FixedText(money, 0);
  return WithUnit(money, UnitFor(money, 1));
}

std::string MoneyPerSecondText(double moneyBuffer) {
  double perSecond = moneyBuffer / 10;
  std::string figure;
  if (!std::isfinite(moneyBuffer) || moneyBuffer < 100) figure = FixedText(perSecond, 2);
  else if (moneyBuffer < 10000) figure = FixedText(perSecond, 0);
  else figure = WithUnit(perSecond, UnitFor(moneyBuffer, 10));
  return "$" + figure + " / sec";
}

std::string OfflineRevenueText(double revenue, double factor) {
  if (!std::isfinite(revenue) || revenue < 1000) return "$" + FixedText(revenue * factor, 0);
  return "$" + WithUnit(revenue * factor, UnitFor(revenue, 1));
}

std::string CompactAmountText(double amount) {
  if (!std::isfinite(amount) || amount < 1000) return FixedText(amount, 0);
  return WithUnit(amount, UnitFor(amount, 1));
}

}  // namespace sf
