// The chart a simulation leaves: amounts too small to show (the float residue a purchase
// leaves in the money) draw as nothing would, and every prestige reset is marked.
#include <gtest/gtest.h>

#include <vector>

#include "app/SimulationChart.h"

namespace sf {
namespace {

/// Ten minutes of a run that spends all its money at 5 minutes and resets at 8.
std::vector<GameSimulation::Sample> TenMinutes(double moneyAfterSpending) {
  std::vector<GameSimulation::Sample> series;
  for (double t = 0; t <= 600; t += 10) {
    double money = t < 300 ? 10 + t : t < 310 ? moneyAfterSpending : t;
    series.push_back({t, money, 2 + t / 100, 0, int(t / 60), t >= 480 ? 1 : 0});
  }
  return series;
}

int ColumnsWith(const PixelImage& image, uint8_t r, uint8_t g, uint8_t b) {
  int columns = 0;
  for (int x = 0; x < image.width; ++x)
    for (int y = 0; y < image.height; ++y) {
      const uint8_t* p = image.At(x, y);
      if (p[0] == r && p[1] == g && p[2] == b) {
        ++columns;
        break;
      }
    }
  return columns;
}

TEST(SimulationChart, FloatResidueInTheMoneyDrawsAsZero) {
  PixelImage zero = SimulationChart::Draw(TenMinutes(0));
  PixelImage residue = SimulationChart::Draw(TenMinutes(1.1920929e-7));
  ASSERT_EQ(zero.rgba.size(), residue.rgba.size());
  EXPECT_TRUE(zero.rgba == residue.rgba) << "a residue of 1e-7 moved the value axis or the curve";
}

TEST(SimulationChart, EachResetIsADashedLine) {
  // The reset colour (0.75, 0.45, 1.0) as the image stores it, in the legend and at 8 min.
  auto once = TenMinutes(0);
  auto twice = once;
  for (auto& s : twice) s.prestiges += s.time >= 200 ? 1 : 0;
  int legendAndOne = ColumnsWith(SimulationChart::Draw(once), 191, 115, 255);
  int legendAndTwo = ColumnsWith(SimulationChart::Draw(twice), 191, 115, 255);
  EXPECT_GT(legendAndOne, 0);
  EXPECT_EQ(legendAndTwo, legendAndOne + 1);
}

}  // namespace
}  // namespace sf
