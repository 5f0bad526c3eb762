// The line chart's marks: a few resets are dashed lines across the plot; so many that
// they would hatch it over shrink to ticks along its foot, the curves still readable.
#include "platform/render/LineChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace sf {
namespace {

/// Rows of column `x` in the mark colour (0.75, 0.45, 1.0 as stored).
int MarkRows(const PixelImage& image, int x) {
  int rows = 0;
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* p = image.At(x, y);
    rows += p[0] == 191 && p[1] == 115 && p[2] == 255;
  }
  return rows;
}

LineChart Chart(int marks) {
  LineChart c;
  c.markName.clear();  // no legend swatch in the mark colour
  c.lines = {{"money", {1, 0.8f, 0.2f, 1}, {{0, 1}, {1000, 100}}}};
  c.tStart = 0, c.tEnd = 1000;
  for (int i = 1; i <= marks; ++i) c.marks.push_back(1000.0 * i / (marks + 1));
  return c;
}

TEST(LineChart, FewMarksCrossThePlotManyShrinkToTicksAtItsFoot) {
  const int width = 600, height = 300;
  const LineChart few = Chart(3), many = Chart(200);
  PixelImage a = few.Draw(width, height, nullptr), b = many.Draw(width, height, nullptr);
  const int plot = height - few.top - few.bottom;
  auto column = [&](const LineChart& c, double t) {
    return c.left + int(std::lround(t / 1000 * (width - c.left - c.right)));
  };
  EXPECT_GT(MarkRows(a, column(few, few.marks[1])), plot / 3);
  int tallest = 0;
  for (double m : many.marks) tallest = std::max(tallest, MarkRows(b, column(many, m)));
  EXPECT_GT(tallest, 0);
  EXPECT_LT(tallest, plot / 6);
}

}  // namespace
}  // namespace sf
