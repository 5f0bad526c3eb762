#include "platform/render/LineChart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sf {

namespace {

constexpr Color kBackground{0.08f, 0.09f, 0.12f, 1};
constexpr Color kGrid{0.25f, 0.25f, 0.3f, 1};
constexpr Color kGridOne{0.5f, 0.5f, 0.55f, 1};
constexpr Color kAxis{0.7f, 0.7f, 0.75f, 1};
constexpr Color kMark{0.75f, 0.45f, 1.0f, 1};
/// The least amount the chart tells from nothing: the game shows money to the cent, so
/// anything under half a cent (the float residue a purchase leaves) is drawn as 0, on
/// the bottom line.
constexpr double kLeastAmount = 0.005;

void Fill(PixelImage& image, Color c) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) image.BlendOver(x, y, c, 1);
}

void Segment(PixelImage& image, int x0, int y0, int x1, int y1, Color c) {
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
void ThickSegment(PixelImage& image, int x0, int y0, int x1, int y1, Color c) {
  Segment(image, x0, y0, x1, y1, c);
  Segment(image, x0, y0 + 1, x1, y1 + 1, c);
}

/// Seconds between two time ticks: no more than `most` ticks across the chart.
double TimeStep(double span, int most) {
  static const double kSteps[] = {60, 120, 300, 600, 900, 1800, 3600, 7200, 3 * 3600, 6 * 3600, 12 * 3600, 24 * 3600};
  for (double s : kSteps)
    if (span / s <= most) return s;
  double s = 48 * 3600;
  while (span / s > most) s *= 2;
  return s;
}

}  // namespace

std::string LineChart::PowerOfTen(int d) {
  if (d < 0) return "0." + std::string(size_t(-d - 1), '0') + "1";
  static const char* const kSuffix[] = {"", "K", "M", "B", "T"};
  if (d >= 15) return "1e" + std::to_string(d);
  return std::string(d % 3 == 0 ? "1" : d % 3 == 1 ? "10" : "100") + kSuffix[d / 3];
}

std::string LineChart::TimeText(double seconds) {
  int minutes = int(std::lround(seconds / 60));
  if (minutes == 0) return "0";
  if (minutes < 60) return std::to_string(minutes) + " min";
  std::string text = std::to_string(minutes / 60) + " h";
  if (minutes % 60) text += " " + std::string(minutes % 60 < 10 ? "0" : "") + std::to_string(minutes % 60);
  return text;
}

PixelImage LineChart::Draw(int width, int height, const ChartText* text) const {
  PixelImage image(width, height);
  Fill(image, kBackground);
  auto Words = [&](std::string_view s, int x, int y, Color c, TextAlign align, bool title) {
    if (text) text->Draw(image, s, x, y, c, align, title);
  };
  auto Width = [&](std::string_view s, bool title) { return text ? text->Measure(s, title) : int(s.size()) * 8; };
  constexpr Color kText{0.85f, 0.85f, 0.9f, 1};
  double t0 = tStart, t1 = tEnd;
  if (t1 <= t0) {
    t0 = 0, t1 = 1;
    for (const Line& l : lines)
      if (!l.points.empty()) t1 = std::max(t1, l.points.back().first);
  }
  const double span = t1 - t0;
  double lo = 1e300, hi = -1e300;
  for (const Line& l : lines)
    for (const auto& [t, v] : l.points)
      if (v >= kLeastAmount && t >= t0 && t <= t1) {
        lo = std::min(lo, std::log10(v));
        hi = std::max(hi, std::log10(v));
      }
  if (lo > hi) lo = 0, hi = 1;
  lo = std::max(std::floor(lo), std::log10(0.01));  // the cent is the least step shown
  hi = std::max(lo + 1, std::ceil(hi));
  const int w = width - left - right, h = height - top - bottom;
  auto X = [&](double t) { return left + int(std::lround((t - t0) / span * w)); };
  auto Y = [&](double v) {
    double d = v >= kLeastAmount ? std::max(lo, std::log10(v)) : lo;
    return top + h - int(std::lround((d - lo) / (hi - lo) * h));
  };
  auto Value = [&](int d) { return valueText ? valueText(d) : PowerOfTen(d); };
  auto Time = [&](double s) { return timeText ? timeText(s) : TimeText(s); };
  // Value grid and ticks: every power of ten, labelled; fewer labels when crowded.
  int labelEvery = (hi - lo) > 14 ? 2 : 1;
  if (text)
    // A digit is about 0.6 of a line: a label needs some 2.5 digits' height of room.
    while ((hi - lo) / labelEvery * (text->Measure("0", false) * 2.5) > h) ++labelEvery;
  for (int d = int(lo); d <= int(hi); ++d) {
    int y = Y(std::pow(10.0, d));
    Segment(image, left, y, left + w, y, d == 0 ? kGridOne : kGrid);
    Segment(image, left - 5, y, left, y, kAxis);
    if ((d - int(lo)) % labelEvery == 0) Words(Value(d), left - valueTickGap, y, kText, TextAlign::Right, false);
  }
  // Time grid and ticks.
  double step = TimeStep(span, maxTimeTicks);
  for (double t = 0; t <= span + 1e-9; t += step) {
    int x = X(t0 + t);
    Segment(image, x, top, x, top + h, kGrid);
    Segment(image, x, top + h, x, top + h + 5, kAxis);
    // A tick's words stay inside the picture: the last one may sit at its right edge.
    std::string words = Time(t);
    int half = Width(words, false) / 2;
    Words(words, std::clamp(x, half + 1, width - half - 1), top + h + timeTickGap, kText, TextAlign::Center, false);
  }
  // Each mark: a dashed line at its time; marks closer than a few pixels apart would
  // hatch the plot over, so they shrink to ticks along its foot.
  size_t shown = size_t(std::count_if(marks.begin(), marks.end(), [&](double m) { return m >= t0 && m <= t1; }));
  const bool dense = shown > 0 && double(w) / double(shown) < 12;
  for (double m : marks) {
    if (m < t0 || m > t1) continue;
    int rx = X(m);
    int from = dense ? top + h - std::max(4, h / 12) : top;
    for (int y = from; y < top + h; y += 6) Segment(image, rx, y, rx, std::min(y + 3, top + h), kMark);
  }
  Segment(image, left, top + h, left + w, top + h, kAxis);
  Segment(image, left, top, left, top + h, kAxis);
  if (!timeCaption.empty()) Words(timeCaption, left + w / 2, height - 14, kText, TextAlign::Center, false);
  if (!valueCaption.empty()) Words(valueCaption, 8, top - 14, kText, TextAlign::Left, false);
  // The legend, above the plot on the right: the marks, then the lines from the last.
  int x = left + w;
  std::vector<std::pair<std::string_view, Color>> legend;
  if (!markName.empty()) legend.emplace_back(markName, kMark);
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) legend.emplace_back(it->name, it->color);
  for (const auto& [name, colour] : legend) {
    Words(name, x, top / 2, colour, TextAlign::Right, true);
    x -= Width(name, true) + 8;
    for (int dy = -1; dy <= 1; ++dy) Segment(image, x - 22, top / 2 + dy, x, top / 2 + dy, colour);
    x -= 22 + 24;
  }
  for (const Line& l : lines) {
    bool have = false;
    int px = 0, py = 0;
    for (const auto& [t, v] : l.points) {
      if (!(v >= 0) || t < t0 || t > t1) {
        have = false;
        continue;
      }
      int sx = X(t), sy = Y(v);
      if (have) ThickSegment(image, px, py, sx, sy, l.color);
      else ThickSegment(image, sx, sy, sx, sy, l.color);
      px = sx, py = sy, have = true;
    }
  }
  return image;
}

}  // namespace sf
