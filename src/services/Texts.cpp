#include "services/Texts.h"

#include <cmath>

#include "platform/base/NumberFormat.h"

namespace sf {

namespace {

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
std::string WithUnit(double value, LargeUnit unit) {
  return FixedText(value / unit.divisor, 2) + unit.suffix;
}

}  // namespace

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
