/*
 * Turns the sample series of a simulation into a two-line chart image or a CSV table. Neither
 * function changes the series or keeps any state.
 */
#include "app/SimulationChart.h"

#include "platform/render/LineChart.h"
#ifdef SHRINKFALL_HAVE_SDL
#include "platform/sdl/ImageText.h"
#endif

namespace sf {

namespace {

constexpr Color kMoney{1.0f, 0.8f, 0.2f, 1};
constexpr Color kIncome{0.3f, 0.9f, 0.4f, 1};

}  // namespace

PixelImage SimulationChart::Draw(const std::vector<GameSimulation::Sample>& series) {
  LineChart chart;
  LineChart::Line money{"money", kMoney, {}}, income{"income per second", kIncome, {}};
  for (size_t i = 0; i < series.size(); ++i) {
    const auto& s = series[i];
    money.points.emplace_back(s.time, s.money);
    income.points.emplace_back(s.time, s.incomePerSecond);
    // A rise in the reset count since the previous sample marks this sample's time: counts 0, 0,
    // 1, 3 mark the third and fourth, the jump of two giving one mark. The first sample has
    // nothing to compare with.
    if (i > 0 && s.prestiges > series[i - 1].prestiges) chart.marks.push_back(s.time);
  }
  chart.lines = {std::move(money), std::move(income)};
#ifdef SHRINKFALL_HAVE_SDL
  ImageChartText text(13, 15);
  return chart.Draw(kWidth, kHeight, &text);
#else
  // Without SDL there is no text drawer to pass.
  return chart.Draw(kWidth, kHeight, nullptr);
#endif
}

void SimulationChart::WriteCsv(const std::vector<GameSimulation::Sample>& series, std::FILE* out) {
  std::fputs("time_s,money,income_per_s,points,purchases,prestiges\n", out);
  for (const auto& s : series)
    std::fprintf(out, "%.2f,%.6g,%.6g,%.6g,%d,%d\n", s.time, s.money, s.incomePerSecond, s.points, s.purchases,
                 s.prestiges);
}

}  // namespace sf
