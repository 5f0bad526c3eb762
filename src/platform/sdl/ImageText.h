#pragma once
#include <string_view>

#include "platform/base/Math.h"
#include "platform/render/LineChart.h"
#include "platform/render/PixelImage.h"
#include "platform/render/TextLabel.h"

typedef struct _TTF_Font TTF_Font;

namespace sf {

/// Writes lines of text into a PixelImage in the game's own label font, for pictures
/// made without a window (charts). Each glyph run is rendered by the font library and
/// painted over the picture with its coverage.
class ImageText {
 public:
  explicit ImageText(int pixelSize, bool bold = false);
  ~ImageText();
  ImageText(const ImageText&) = delete;
  ImageText& operator=(const ImageText&) = delete;

  /// False when the font is missing; Draw then draws nothing.
  bool Ready() const { return font_ != nullptr; }
  /// Width of the line in pixels (0 when not ready).
  int Measure(std::string_view utf8) const;
  /// Draws the line with its horizontal anchor at `x` (`align` says which end or the
  /// middle) and its vertical middle at `y`.
  void Draw(PixelImage& image, std::string_view utf8, int x, int y, Color color,
            TextAlign align = TextAlign::Left) const;

 private:
  TTF_Font* font_ = nullptr;
  bool startedLibrary_ = false;
};

/// A chart's words in the label font: the ticks and captions at one size, the legend
/// in bold at another.
class ImageChartText : public ChartText {
 public:
  ImageChartText(int pixelSize, int titleSize) : small_(pixelSize), title_(titleSize, true) {}
  void Draw(PixelImage& image, std::string_view text, int x, int y, Color color, TextAlign align,
            bool title) const override {
    (title ? title_ : small_).Draw(image, text, x, y, color, align);
  }
  int Measure(std::string_view text, bool title) const override { return (title ? title_ : small_).Measure(text); }

 private:
  ImageText small_, title_;
};

}  // namespace sf
