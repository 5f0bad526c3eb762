#include "platform/base/FloatText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace sf;

namespace {

std::string Zeros(size_t n) { return std::string(n, '0'); }

struct FloatCase {
  float value;
  std::string text;
};
struct DoubleCase {
  double value;
  std::string text;
};

// Values where a hand-made formatter goes wrong: zero's sign, subnormals, values just
// off a power of two, whole numbers beyond the float's exact integers, the extremes.
const std::vector<FloatCase>& FloatCases() {
  static const std::vector<FloatCase> cases = {
      {0.0f, "0"},
      {-0.0f, "-0"},
      {0.1f, "0.1"},
      {0.3f, "0.3"},
      {64.575f, "64.575"},
      {2.675f, "2.675"},  // its double reads 2.6749999523162842
      {1e-7f, "0.0000001"},
      {1.0f, "1"},
      {7.0f, "7"},
      {-250.0f, "-250"},
      {1e6f, "1000000"},
      {16777216.0f, "16777216"},
      {33554436.0f, "33554436"},    // shortest digits 3.3554436e7 already exact
      {123456789.0f, "123456792"},  // the nearest float, written out
      {FLT_MAX, "340282346638528859811704183484516925440"},
      {FLT_MIN, "0." + Zeros(37) + "11754944"},
      {FLT_TRUE_MIN, "0." + Zeros(44) + "1"},
      {std::ldexp(1.0f, -140), "0." + Zeros(42) + "717"},  // a subnormal power of two
      // A power of two whose nearest eight digits (...774) lie below it, beyond the
      // narrower gap to the float under it; the eight digits above read back.
      {std::ldexp(1.0f, -96), "0." + Zeros(28) + "12621775"},
  };
  return cases;
}

const std::vector<DoubleCase>& DoubleCases() {
  static const std::vector<DoubleCase> cases = {
      {0.0, "0"},
      {-0.0, "-0"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {64.575, "64.575"},
      {1e-7, "0.0000001"},
      {5e-5, "0.00005"},
      {-1.5, "-1.5"},
      {123456.789, "123456.789"},
      {9007199254740993.0, "9007199254740992"},
      {1e21, "1000000000000000000000"},
      {1e23, "99999999999999991611392"},  // shortest 1e23 is not this double's value
      {DBL_MIN, "0." + Zeros(307) + "22250738585072014"},
      {DBL_TRUE_MIN, "0." + Zeros(323) + "5"},
  };
  return cases;
}

void ExpectTheTable() {
  for (const FloatCase& c : FloatCases()) EXPECT_EQ(float_text::ShortestFixed(c.value), c.text) << c.text;
  for (const DoubleCase& c : DoubleCases()) EXPECT_EQ(float_text::ShortestFixed(c.value), c.text) << c.text;
}

}  // namespace

TEST(FloatText, WritesTheShortestFixedDigits) {
  ExpectTheTable();
  EXPECT_EQ(float_text::ShortestFixed(DBL_MAX).size(), 309u);
  EXPECT_EQ(float_text::ShortestFixed(DBL_MAX).substr(0, 17), "17976931348623157");
}

TEST(FloatText, WritesWholeNumbersTiesToEven) {
  EXPECT_EQ(float_text::Whole(0.5), "0");
  EXPECT_EQ(float_text::Whole(1.5), "2");
  EXPECT_EQ(float_text::Whole(2.5), "2");
  EXPECT_EQ(float_text::Whole(-0.4), "-0");
  EXPECT_EQ(float_text::Whole(double(123456789.0f)), "123456792");
  EXPECT_EQ(float_text::Whole(1e23), "99999999999999991611392");
}

TEST(FloatText, RoundsToSignificantDigits) {
  EXPECT_EQ(float_text::RoundedToSignificant(123456.0, 3), 123000.0);
  EXPECT_EQ(float_text::RoundedToSignificant(0.125, 2), 0.12);  // an exact tie: to even
  EXPECT_EQ(float_text::RoundedToSignificant(-9.96, 2), -10.0);
  EXPECT_EQ(float_text::RoundedToSignificant(0.1 + 0.2, 17), 0.1 + 0.2);
  EXPECT_EQ(float_text::RoundedToSignificant(2.5, 0), 2.0);  // at least one digit
  EXPECT_TRUE(std::isinf(float_text::RoundedToSignificant(-INFINITY, 3)));
}

TEST(FloatText, NamesValuesThatAreNotNumbers) {
  EXPECT_EQ(float_text::ShortestFixed(INFINITY), "inf");
  EXPECT_EQ(float_text::ShortestFixed(-INFINITY), "-inf");
  EXPECT_EQ(float_text::ShortestFixed(std::numeric_limits<double>::quiet_NaN()), "nan");
  EXPECT_EQ(float_text::ShortestFixed(-std::numeric_limits<float>::quiet_NaN()), "-nan");
  EXPECT_EQ(float_text::Whole(-INFINITY), "-inf");
}

// printf and strtod follow LC_NUMERIC; the texts must not.
TEST(FloatText, IgnoresTheProcessLocale) {
  std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale installed";
  ExpectTheTable();
  EXPECT_EQ(float_text::RoundedToSignificant(1.25, 2), 1.2);
  EXPECT_EQ(float_text::Whole(2.5), "2");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// Where the standard library has floating-point std::to_chars (the desktop's), the
// texts must be the ones it writes: the number texts the game showed before read the
// same. Every power of two and its neighbours (where the gaps between values change)
// and a fixed sample of bit patterns.
namespace {

template <typename T>
std::string ToChars(T value, std::chars_format format, int precision = -1) {
  char buf[1200];
  auto [end, ec] = precision < 0 ? std::to_chars(buf, buf + sizeof buf, value, format)
                                 : std::to_chars(buf, buf + sizeof buf, value, format, precision);
  EXPECT_EQ(ec, std::errc());
  return std::string(buf, end);
}

template <typename T, typename Bits>
std::vector<T> AwkwardValues(int minExponent, int maxExponent) {
  std::vector<T> values;
  for (int e = minExponent; e <= maxExponent; ++e) {
    T p = std::ldexp(T(1), e);
    for (T v : {p, std::nextafter(p, T(0)), std::nextafter(p, std::numeric_limits<T>::infinity())}) {
      values.push_back(v);
      values.push_back(-v);
    }
  }
  std::mt19937_64 random(20270103);
  while (values.size() < 40000) {
    Bits bits = Bits(random());
    T v;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v)) values.push_back(v);
  }
  return values;
}

}  // namespace

TEST(FloatText, MatchesTheStandardLibrary) {
  for (float v : AwkwardValues<float, uint32_t>(-149, 127)) {
    ASSERT_EQ(float_text::ShortestFixed(v), ToChars(v, std::chars_format::fixed)) << ToChars(v, std::chars_format::general);
    ASSERT_EQ(float_text::Whole(double(v)), ToChars(double(v), std::chars_format::fixed, 0));
  }
  for (double v : AwkwardValues<double, uint64_t>(-1074, 1023)) {
    ASSERT_EQ(float_text::ShortestFixed(v), ToChars(v, std::chars_format::fixed)) << ToChars(v, std::chars_format::general);
    for (int digits : {1, 3, 7, 17}) {
      std::string text = ToChars(v, std::chars_format::general, digits);
      double expected = 0;
      if (std::from_chars(text.data(), text.data() + text.size(), expected).ec != std::errc()) continue;
      ASSERT_EQ(float_text::RoundedToSignificant(v, digits), expected) << text;
    }
  }
}
#endif
