#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sf {

/// The size of a line of text as the labels draw it, known without a window: widths
/// from the font's own advance table, heights from its ascent and descent. The window
/// draws whole-pixel glyphs, so its text may differ from these by a pixel or so.
struct TextMetrics {
  /// Above the baseline and below it, in font sizes: a line is their sum tall.
  static constexpr float kAscent = 1901.0f / 2048;
  static constexpr float kDescent = 483.0f / 2048;
  /// How far the capitals reach above the baseline, in font sizes.
  static constexpr float kCapHeight = 1493.0f / 2048;
  static constexpr float LineHeight(float size) { return (kAscent + kDescent) * size; }
  /// The width of `utf8` at `size` (the sum of its characters' advances).
  static float Width(std::string_view utf8, float size, bool bold);
  /// `utf8` broken at spaces into lines no wider than `width` at `size`, at most
  /// `maxLines` of them: the last line takes whatever is left, and a single word wider
  /// than `width` stands on a line of its own. Empty text gives no lines.
  static std::vector<std::string> BreakLines(std::string_view utf8, float width, float size, bool bold,
                                             size_t maxLines);
};

}  // namespace sf
