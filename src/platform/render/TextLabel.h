#pragma once
#include <string>
#include <string_view>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace sf {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

/// A text label. Under a world object it rides with it (hit points on a ball, the
/// price on a weapon spot), centred on the object and turning with it. On an object
/// that is a UI control or lies below one, it is screen text laid out in that control's
/// box (its own UiRect, or the nearest one above it, shifted by its local position).
class TextLabel : public ComponentBase<TextLabel> {
 public:
  static constexpr std::string_view kTypeName = "TextLabel";
  std::string text;
  Color color = Color::White();
  float fontSize = 0.3f;  ///< world units for world labels, design pixels on screen
  TextAlign align = TextAlign::Center;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
  bool bold = false;
  /// A soft dark copy drawn just below the text; transparent draws none.
  Color shadowColor{0, 0, 0, 0};
  /// A thin ring of this colour around every glyph, so the text reads on any colour
  /// beneath it; transparent draws none.
  Color outlineColor{0, 0, 0, 0};
  /// World labels: the widest the text may be, in the label's own units (it scales with
  /// its object); a longer text is drawn smaller to fit. 0: no limit.
  float fitWidth = 0;
  /// World labels: the smallest text height drawn, in screen pixels, whatever the
  /// object's size or the zoom (a readable floor wins over fitting). 0: no floor.
  float minPixelSize = 0;
  int sortingOrder = 0;  ///< world labels only, as for sprites
  bool visible = true;
  void SetText(std::string t) { text = std::move(t); }
  void SetColor(Color c) { color = c; }
  void Load(FieldReader& f) override;
};

}  // namespace sf
