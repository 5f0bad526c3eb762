#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/PixelImage.h"
#include "platform/render/TextLabel.h"

namespace sf {

/// Writes a chart's words into its picture. The drawing backends give one in the game's
/// label font; without a font library the chart keeps its lines and grid alone.
class ChartText {
 public:
  virtual ~ChartText() = default;
  /// The line with its horizontal anchor at `x` (`align` says which end or the middle)
  /// and its vertical middle at `y`; `title` in the legend's larger bold face.
  virtual void Draw(PixelImage& image, std::string_view text, int x, int y, Color color, TextAlign align,
                    bool title) const = 0;
  virtual int Measure(std::string_view text, bool title) const = 0;
};

/// A chart of amounts against time: lines on a log scale with a grid line at every
/// power of ten (brighter at 1) down to the cent (amounts under half a cent lie on the
/// bottom line as 0), dashed marks at moments (the prestige resets), time ticks and a
/// legend above the plot. The simulator's chart and the statistics window's charts.
struct LineChart {
  struct Line {
    std::string name;
    Color color;
    /// (time in seconds, amount), in time order; a negative amount breaks the line.
    std::vector<std::pair<double, double>> points;
  };
  std::vector<Line> lines;
  /// The times of the marks, drawn as dashed lines, and their legend entry.
  std::vector<double> marks;
  std::string markName = "reset";
  /// The time span shown; tStart == tEnd: from 0 to the last point (at least 1 s).
  double tStart = 0, tEnd = 0;
  /// At most this many time ticks across the plot.
  int maxTimeTicks = 10;
  /// The words: a power of ten's tick, a time tick (seconds from tStart), the two axes.
  std::function<std::string(int power)> valueText;
  std::function<std::string(double seconds)> timeText;
  std::string timeCaption = "game time";
  std::string valueCaption = "$ (log)";
  /// Room for the tick values on the left and below, the legend above, in pixels.
  int left = 78, right = 24, top = 44, bottom = 58;
  /// Pixels between the plot and the time ticks' middle, and between the plot and the
  /// values' right end.
  int timeTickGap = 16, valueTickGap = 8;

  /// The chart at `width` x `height`; `text` may be null (no words).
  PixelImage Draw(int width, int height, const ChartText* text) const;

  /// A power of ten as a tick reads: 0.01, 0.1, 1, 10, 100, 1K ... 100T, 1e15.
  static std::string PowerOfTen(int power);
  /// A time tick: "0", "5 min", "45 min", "1 h", "1 h 30", "12 h".
  static std::string TimeText(double seconds);
};

}  // namespace sf
