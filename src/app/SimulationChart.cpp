#include "app/SimulationChart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sf {

namespace {

constexpr int kMargin = 30;

void Fill(PixelImage& image, Color c) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) image.BlendOver(x, y, c, 1);
}

void Line(PixelImage& image, int x0, int y0, int x1, int y1, Color c) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
  for (;;) {
    if (x0 >= 0 && y0 >= 0 && x0 < image.width && y0 < image.height) image.BlendOver(x0, y0, c, 1);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

}  // namespace

PixelImage SimulationChart::Draw(const std::vector<GameSimulation::Sample>& series) {
  PixelImage image(kWidth, kHeight);
  Fill(image, {0.08f, 0.09f, 0.12f, 1});
  double tMax = series.empty() ? 1 : std::max(1.0, series.back().time);
  double lo = 1e300, hi = -1e300;
  for (const auto& s : series)
    for (double v : {s.money, s.incomePerSecond})
      if (v > 0) {
        lo = std::min(lo, std::log10(v));
        hi = std::max(hi, std::log10(v));
      }
  if (lo > hi) lo = 0, hi = 1;
  lo = std::floor(lo);
  hi = std::max(lo + 1, std::ceil(hi));
  const int w = kWidth - 2 * kMargin, h = kHeight - 2 * kMargin;
  auto X = [&](double t) { return kMargin + int(std::lround(t / tMax * w)); };
  auto Y = [&](double v) { return kMargin + h - int(std::lround((std::log10(v) - lo) / (hi - lo) * h)); };
  for (double d = lo; d <= hi + 1e-9; d += 1) {
    int y = Y(std::pow(10.0, d));
    Line(image, kMargin, y, kMargin + w, y, d == 0 ? Color{0.5f, 0.5f, 0.55f, 1} : Color{0.25f, 0.25f, 0.3f, 1});
  }
  for (double t = 0; t <= tMax + 1e-9; t += 600) Line(image, X(t), kMargin, X(t), kMargin + h, {0.25f, 0.25f, 0.3f, 1});
  Line(image, kMargin, kMargin + h, kMargin + w, kMargin + h, {0.7f, 0.7f, 0.75f, 1});
  Line(image, kMargin, kMargin, kMargin, kMargin + h, {0.7f, 0.7f, 0.75f, 1});
  auto Plot = [&](auto value, Color c) {
    bool have = false;
    int px = 0, py = 0;
    for (const auto& s : series) {
      double v = value(s);
      if (!(v > 0)) {
        have = false;
        continue;
      }
      int x = X(s.time), y = Y(v);
      if (have) Line(image, px, py, x, y, c);
      else Line(image, x, y, x, y, c);
      px = x, py = y, have = true;
    }
  };
  Plot([](const GameSimulation::Sample& s) { return s.money; }, {1.0f, 0.8f, 0.2f, 1});
  Plot([](const GameSimulation::Sample& s) { return s.incomePerSecond; }, {0.3f, 0.9f, 0.4f, 1});
  return image;
}

void SimulationChart::WriteCsv(const std::vector<GameSimulation::Sample>& series, std::FILE* out) {
  std::fputs("time_s,money,income_per_s,points\n", out);
  for (const auto& s : series) std::fprintf(out, "%.2f,%.6g,%.6g,%.6g\n", s.time, s.money, s.incomePerSecond, s.points);
}

}  // namespace sf
