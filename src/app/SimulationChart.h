#pragma once
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameSimulation.h"
#include "platform/render/PixelImage.h"

namespace sf {

/// The pictures and files a simulation leaves: the series as CSV and a chart of money
/// (gold) and income per second (green) against game time, the values on a log scale
/// with a labelled grid line at every power of ten (brighter at 1) down to the cent
/// (amounts under half a cent, float residue, lie on the bottom line as 0), the
/// prestige resets as dashed lines, time ticks in minutes or hours, and a legend: drawn
/// by the engine's LineChart, as the statistics window's charts are.
class SimulationChart {
 public:
  static constexpr int kWidth = 960, kHeight = 540;
  static PixelImage Draw(const std::vector<GameSimulation::Sample>& series);
  static void WriteCsv(const std::vector<GameSimulation::Sample>& series, std::FILE* out);
};

}  // namespace sf
