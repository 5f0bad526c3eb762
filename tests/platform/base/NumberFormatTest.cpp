#include "platform/base/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace sf;

TEST(NumberFormat, WritesItsOwnSeparator) {
  NumberFormat comma(",");
  EXPECT_EQ(comma.Fixed(1.26, 1), "1,3");
  EXPECT_EQ(comma.General(0.125, 7), "0,125");
  EXPECT_EQ(NumberFormat::Invariant().Fixed(3.14159, 3), "3.142");
}

TEST(NumberFormat, ClampsUnreasonableDigitCounts) {
  NumberFormat f = NumberFormat::Invariant();
  EXPECT_EQ(f.Fixed(2.5, -3), "2");
  EXPECT_EQ(f.Fixed(1e308, 200).size(), 309u + 1u + 40u);
  EXPECT_EQ(f.General(123.456, 0), "100");
}

TEST(NumberFormat, TakesTheSeparatorFromTheLocale) {
  std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  EXPECT_EQ(NumberFormat::FromLocale().DecimalSeparator(), ".");  // the C locale
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale installed";
  EXPECT_EQ(NumberFormat::FromLocale().DecimalSeparator(), ",");
  EXPECT_EQ(NumberFormat(".").Fixed(1.5, 1), "1.5");  // printf would now write 1,5
  std::setlocale(LC_NUMERIC, saved.c_str());
}

// Texts with decimals round half away from zero on the digits the value reads as in
// full; what is not a half rounds to the nearer side, and the carry runs through every
// nine.
TEST(NumberFormat, RoundsHalvesAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {2.25, 1, "2.3"},     // the finish label 1.5 x 1.5: exactly a half in binary too
      {2.35, 1, "2.4"},     // the double lies a hair below 2.35; it still reads 2.35
      {0.125, 2, "0.13"},   // exact in binary, where rounding to even gives 0.12
      {-0.125, 2, "-0.13"}, // away from zero on the negative side too
      {-2.25, 1, "-2.3"},
      {1.005, 2, "1.01"},   // not representable: the double is 1.00499999999999989...
      {2.675, 2, "2.68"},
      {1.0049, 2, "1.00"},  // below the half: down
      {0.5, 0, "0"},        // whole-number texts keep ties to even, as they always had
      {3.5, 0, "4"},
      {234.5, 0, "234"},
      {2.6, 0, "3"},
      {9.95, 1, "10.0"},    // the carry adds a digit
      {99.995, 2, "100.00"},
      {-0.04, 1, "0.0"},    // rounds to zero: no sign
      {7, 2, "7.00"},       // whole prices keep their figure
      {1e-7, 2, "0.00"},
      {12.3456, 0, "12"},
  };
  NumberFormat f = NumberFormat::Invariant();
  for (const Case& c : cases) EXPECT_EQ(f.Fixed(c.value, c.decimals), c.text) << c.value << " at " << c.decimals;
  // A float reads by its own digits: 2.675f is 2.67499995 as a double.
  EXPECT_EQ(f.Fixed(2.675f, 2), "2.68");
  EXPECT_EQ(f.Fixed(1.5f * 1.5f, 1), "2.3");
  EXPECT_EQ(f.Fixed(0.1f * 3.0f * 100.0f, 1), "30.0");
  EXPECT_EQ(NumberFormat(",").Fixed(-0.125, 2), "-0,13");
}
