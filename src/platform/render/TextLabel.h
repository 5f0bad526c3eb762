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
  int sortingOrder = 0;  ///< world labels only, as for sprites
  bool visible = true;
  void SetText(std::string t) { text = std::move(t); }
  void SetColor(Color c) { color = c; }
  void Load(FieldReader& f) override;
};

}  // namespace sf
