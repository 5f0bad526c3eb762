#include "services/Texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/base/NumberFormat.h"

using namespace sf;

namespace {

enum class Form { Money, MoneyPerSecond, Offline, OfflineDoubled, Compact, General, OneDecimal, TwoDecimals, NoDecimals };

struct TextCase {
  Form form;
  double value;
  std::string text;  ///< as written with "." for the decimal separator
};

std::string Render(const TextCase& c) {
  switch (c.form) {
    case Form::Money: return MoneyText(c.value);
    case Form::MoneyPerSecond: return MoneyPerSecondText(c.value);
    case Form::Offline: return OfflineRevenueText(c.value);
    case Form::OfflineDoubled: return OfflineRevenueText(c.value, 2);
    case Form::Compact: return CompactAmountText(c.value);
    case Form::General: return GeneralNumberText(float(c.value));
    case Form::OneDecimal: return FixedText(c.value, 1);
    case Form::TwoDecimals: return FixedText(c.value, 2);
    case Form::NoDecimals: return FixedText(c.value, 0);
  }
  return "";
}

std::string WithSeparator(std::string text, const std::string& separator) {
  if (auto p = text.find('.'); p != std::string::npos) text.replace(p, 1, separator);
  return text;
}

// Single-precision values computed as the game computes them.
const double kQuarterBallHP = double(0.25f * 100.0f);
const double kBallHeldUnderFloorHP = double(20.0f / 101.0f * 100.0f);  // ballMinHP 20
const double kHighFinishLabel = double(1.5f * 1.5f * 2.0f);
const float kDropRateAfterThreeLevels = 1.0f - 0.1f * 3.0f;

const std::vector<TextCase> kCases = {
    // Money text: two decimals under 100, none under 1,000, then K, M, B, T.
    {Form::Money, 0, "0.00"},
    {Form::Money, 99.99, "99.99"},
    {Form::Money, 99.996, "100.00"},
    {Form::Money, 250, "250"},
    {Form::Money, 999.6, "1000"},  // the unit is chosen before rounding
    {Form::Money, 1500, "1.50K"},
    {Form::Money, 999999, "1000.00K"},
    {Form::Money, 2000000, "2.00M"},
    {Form::Money, 3e9, "3.00B"},
    {Form::Money, 1e12, "1.00T"},
    {Form::Money, 5e15, "5000.00T"},  // nothing beyond T
    // Money per second: the figure is buffer / 10, the unit is chosen by the buffer.
    {Form::MoneyPerSecond, 0, "$0.00 / sec"},
    {Form::MoneyPerSecond, 50, "$5.00 / sec"},
    {Form::MoneyPerSecond, 100, "$10 / sec"},
    {Form::MoneyPerSecond, 5000, "$500 / sec"},
    {Form::MoneyPerSecond, 9999, "$1000 / sec"},
    {Form::MoneyPerSecond, 50000, "$5.00K / sec"},
    {Form::MoneyPerSecond, 2e7, "$2.00M / sec"},
    {Form::MoneyPerSecond, 3e10, "$3.00B / sec"},
    {Form::MoneyPerSecond, 4e13, "$4.00T / sec"},
    {Form::MoneyPerSecond, -1e-13, "$0.00 / sec"},  // rounding residue once credits expire
    // Compact amount form of prices and points.
    // Offline payments: the unit is the plain sum's, doubled or not.
    {Form::Offline, 14, "$14"},
    {Form::Offline, 500, "$500"},
    {Form::OfflineDoubled, 500, "$1000"},
    {Form::Offline, 7200, "$7.20K"},
    {Form::OfflineDoubled, 7200, "$14.40K"},
    {Form::Offline, 999999, "$1000.00K"},
    {Form::OfflineDoubled, 999999, "$2000.00K"},
    {Form::OfflineDoubled, 6e8, "$1200.00M"},
    {Form::Compact, 5, "5"},
    {Form::Compact, 320, "320"},
    {Form::Compact, 999, "999"},
    {Form::Compact, 1000, "1.00K"},
    {Form::Compact, 1500, "1.50K"},
    {Form::Compact, 13720, "13.72K"},
    {Form::Compact, 192080, "192.08K"},
    {Form::Compact, 2500000, "2.50M"},
    {Form::Compact, 5 * std::pow(4.0, 18), "343.60B"},
    {Form::Compact, 2 * std::pow(5.0, 16), "305.18B"},
    {Form::Compact, 999.6, "1000"},
    {Form::Compact, 2e13, "20.00T"},
    // General number form of single-precision values.
    {Form::General, 10, "10"},
    {Form::General, 9.5, "9.5"},
    {Form::General, 0.9, "0.9"},
    {Form::General, 1000, "1000"},
    {Form::General, 1.5, "1.5"},
    {Form::General, 2, "2"},
    {Form::General, 2.5, "2.5"},
    {Form::General, kDropRateAfterThreeLevels, "0.7"},
    {Form::General, 1e7, "10000000"},  // never an exponent
    {Form::General, -0.0, "0"},
    // Fixed-point texts.
    {Form::OneDecimal, kQuarterBallHP, "25.0"},
    {Form::OneDecimal, kBallHeldUnderFloorHP, "19.8"},
    {Form::OneDecimal, kHighFinishLabel, "4.5"},
    {Form::OneDecimal, 100, "100.0"},
    {Form::TwoDecimals, 12.345678, "12.35"},
    {Form::TwoDecimals, -0.001, "0.00"},
    {Form::OneDecimal, double(1.5f * 1.5f), "2.3"},  // a finish label on a level bought once: half goes up
    {Form::TwoDecimals, 0.125, "0.13"},
    {Form::Money, 0.125, "0.13"},
    {Form::Compact, 1505, "1.51K"},  // 1.505K is a half and goes up like every other
    {Form::Compact, 7.5, "8"},       // whole numbers: nearest, ties to even
    {Form::Compact, 6.5, "6"},
    {Form::Money, 234.5, "234"},
    {Form::NoDecimals, 1234567.4, "1234567"},  // no group separators
};

class TextsTest : public ::testing::Test {
 protected:
  void TearDown() override { NumberFormat::SetCurrent(NumberFormat::Invariant()); }

  void ExpectEveryCase(const std::string& separator) {
    NumberFormat::SetCurrent(NumberFormat(separator));
    for (const TextCase& c : kCases)
      EXPECT_EQ(Render(c), WithSeparator(c.text, separator)) << "value " << c.value << ", form " << int(c.form);
  }
};

}  // namespace

TEST_F(TextsTest, EveryQuotedFormReadsAsGivenWithAPoint) { ExpectEveryCase("."); }

TEST_F(TextsTest, EveryQuotedFormUsesTheDevicesCommaSeparator) { ExpectEveryCase(","); }

TEST_F(TextsTest, SeparatorMayBeSeveralBytes) { ExpectEveryCase("\u066B"); }

TEST_F(TextsTest, NonFiniteAmountsGiveTextWithoutCrashing) {
  for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(MoneyText(v).empty());
    EXPECT_FALSE(MoneyPerSecondText(v).empty());
    EXPECT_FALSE(CompactAmountText(v).empty());
    EXPECT_FALSE(GeneralNumberText(float(v)).empty());
  }
}
