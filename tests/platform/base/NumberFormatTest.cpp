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
