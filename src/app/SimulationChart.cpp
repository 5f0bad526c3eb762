#include "app/SimulationChart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/render/TextLabel.h"  // TextAlign, with or without the font library
#ifdef SHRINKFALL_HAVE_SDL
#include "platform/sdl/ImageText.h"
#endif

namespace sf {

namespace {

// Room for the tick values on the left and below, the legend above.
constexpr int kLeft = 78, kRight = 24, kTop = 44, kBottom = 58;
constexpr Color kBackground{0.08f, 0.09f, 0.12f, 1};
constexpr Color kGrid{0.25f, 0.25f, 0.3f, 1};
constexpr Color kGridOne{0.5f, 0.5f, 0.55f, 1};
constexpr Color kAxis{0.7f, 0.7f, 0.75f, 1};
constexpr Color kText{0.85f, 0.85f, 0.9f, 1};
constexpr Color kMoney{1.0f, 0.8f, 0.2f, 1};
constexpr Color kIncome{0.3f, 0.9f, 0.4f, 1};
constexpr Color kReset{0.75f, 0.45f, 1.0f, 1};
/// The least amount the chart tells from nothing: the game shows money to the cent, so
/// anything under half a cent (the float residue a purchase leaves) is drawn as 0, on
/// the bottom line.
constexpr double kLeastAmount = 0.005;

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

/// A thicker line for the curves, so they stand out from the grid.
void ThickLine(PixelImage& image, int x0, int y0, int x1, int y1, Color c) {
  Line(image, x0, y0, x1, y1, c);
  Line(image, x0, y0 + 1, x1, y1 + 1, c);
}

/// The value of a power of ten as a tick reads: 0.01, 0.1, 1, 10, 100, 1K ... 100T, 1e15.
std::string PowerOfTen(int d) {
  if (d < 0) return "0." + std::string(size_t(-d - 1), '0') + "1";
  static const char* const kSuffix[] = {"", "K", "M", "B", "T"};
  if (d >= 15) return "1e" + std::to_string(d);
  return std::string(d % 3 == 0 ? "1" : d % 3 == 1 ? "10" : "100") + kSuffix[d / 3];
}

/// Seconds between two time ticks: about six to ten ticks across the chart.
double TimeStep(double tMax) {
  static const double kSteps[] = {60, 120, 300, 600, 900, 1800, 3600, 7200, 3 * 3600, 6 * 3600, 12 * 3600, 24 * 3600};
  for (double s : kSteps)
    if (tMax / s <= 10) return s;
  return 48 * 3600;
}

/// A time tick: "0", "5 min", "45 min", "1 h", "1 h 30", "12 h".
std::string TimeText(double seconds) {
  int minutes = int(std::lround(seconds / 60));
  if (minutes == 0) return "0";
  if (minutes < 60) return std::to_string(minutes) + " min";
  std::string text = std::to_string(minutes / 60) + " h";
  if (minutes % 60) text += " " + std::string(minutes % 60 < 10 ? "0" : "") + std::to_string(minutes % 60);
  return text;
}

/// Writes the chart's words where the build has the font library; without it the
/// chart keeps its lines and grid alone.
class ChartText {
 public:
#ifdef SHRINKFALL_HAVE_SDL
  ChartText() : small_(13), title_(15, true) {}
  void Small(PixelImage& image, const std::string& s, int x, int y, TextAlign align) const {
    small_.Draw(image, s, x, y, kText, align);
  }
  void Title(PixelImage& image, const std::string& s, int x, int y, Color c, TextAlign align) const {
    title_.Draw(image, s, x, y, c, align);
  }
  int TitleWidth(const std::string& s) const { return title_.Measure(s); }

 private:
  ImageText small_, title_;
#else
  void Small(PixelImage&, const std::string&, int, int, TextAlign) const {}
  void Title(PixelImage&, const std::string&, int, int, Color, TextAlign) const {}
  int TitleWidth(const std::string& s) const { return int(s.size()) * 8; }
#endif
};

}  // namespace

PixelImage SimulationChart::Draw(const std::vector<GameSimulation::Sample>& series) {
  PixelImage image(kWidth, kHeight);
  Fill(image, kBackground);
  ChartText text;
  double tMax = series.empty() ? 1 : std::max(1.0, series.back().time);
  double lo = 1e300, hi = -1e300;
  for (const auto& s : series)
    for (double v : {s.money, s.incomePerSecond})
      if (v >= kLeastAmount) {
        lo = std::min(lo, std::log10(v));
        hi = std::max(hi, std::log10(v));
      }
  if (lo > hi) lo = 0, hi = 1;
  lo = std::max(std::floor(lo), std::log10(0.01));  // the cent is the least step shown
  hi = std::max(lo + 1, std::ceil(hi));
  const int w = kWidth - kLeft - kRight, h = kHeight - kTop - kBottom;
  auto X = [&](double t) { return kLeft + int(std::lround(t / tMax * w)); };
  auto Y = [&](double v) {
    double d = v >= kLeastAmount ? std::max(lo, std::log10(v)) : lo;
    return kTop + h - int(std::lround((d - lo) / (hi - lo) * h));
  };
  // Value grid and ticks: every power of ten, labelled; every other one when crowded.
  int labelEvery = (hi - lo) > 14 ? 2 : 1;
  for (int d = int(lo); d <= int(hi); ++d) {
    int y = Y(std::pow(10.0, d));
    Line(image, kLeft, y, kLeft + w, y, d == 0 ? kGridOne : kGrid);
    Line(image, kLeft - 5, y, kLeft, y, kAxis);
    if ((d - int(lo)) % labelEvery == 0) text.Small(image, PowerOfTen(d), kLeft - 8, y, TextAlign::Right);
  }
  // Time grid and ticks.
  double step = TimeStep(tMax);
  for (double t = 0; t <= tMax + 1e-9; t += step) {
    int x = X(t);
    Line(image, x, kTop, x, kTop + h, kGrid);
    Line(image, x, kTop + h, x, kTop + h + 5, kAxis);
    text.Small(image, TimeText(t), x, kTop + h + 16, TextAlign::Center);
  }
  // Each prestige reset: a dashed line at its time.
  for (size_t i = 1; i < series.size(); ++i)
    if (series[i].prestiges > series[i - 1].prestiges) {
      int rx = X(series[i].time);
      for (int y = kTop; y < kTop + h; y += 6) Line(image, rx, y, rx, std::min(y + 3, kTop + h), kReset);
    }
  Line(image, kLeft, kTop + h, kLeft + w, kTop + h, kAxis);
  Line(image, kLeft, kTop, kLeft, kTop + h, kAxis);
  text.Small(image, "game time", kLeft + w / 2, kHeight - 14, TextAlign::Center);
  text.Small(image, "$ (log)", 8, kTop - 14, TextAlign::Left);
  // The legend, above the plot on the right.
  int x = kLeft + w;
  const std::pair<const char*, Color> legend[] = {{"reset", kReset}, {"income per second", kIncome}, {"money", kMoney}};
  for (const auto& [name, colour] : legend) {
    text.Title(image, name, x, kTop / 2, colour, TextAlign::Right);
    x -= text.TitleWidth(name) + 8;
    for (int dy = -1; dy <= 1; ++dy) Line(image, x - 22, kTop / 2 + dy, x, kTop / 2 + dy, colour);
    x -= 22 + 24;
  }
  auto Plot = [&](auto value, Color c) {
    bool have = false;
    int px = 0, py = 0;
    for (const auto& s : series) {
      double v = value(s);
      if (!(v >= 0)) {
        have = false;
        continue;
      }
      int sx = X(s.time), sy = Y(v);
      if (have) ThickLine(image, px, py, sx, sy, c);
      else ThickLine(image, sx, sy, sx, sy, c);
      px = sx, py = sy, have = true;
    }
  };
  Plot([](const GameSimulation::Sample& s) { return s.money; }, kMoney);
  Plot([](const GameSimulation::Sample& s) { return s.incomePerSecond; }, kIncome);
  return image;
}

void SimulationChart::WriteCsv(const std::vector<GameSimulation::Sample>& series, std::FILE* out) {
  std::fputs("time_s,money,income_per_s,points,purchases,prestiges\n", out);
  for (const auto& s : series)
    std::fprintf(out, "%.2f,%.6g,%.6g,%.6g,%d,%d\n", s.time, s.money, s.incomePerSecond, s.points, s.purchases,
                 s.prestiges);
}

}  // namespace sf
