#pragma once
#include <optional>

#include "platform/scene/Component.h"
#include "platform/base/Math.h"

namespace sf {

class GameObject;

/// The design resolution every screen is laid out in; the window letterboxes it.
inline constexpr Vec2 kDesignSize{540, 960};

/// A box on the screen in design units, origin at the top left, y growing downwards.
struct UiBox {
  Vec2 min;
  Vec2 size;
  Vec2 Max() const { return min + size; }
  Vec2 Center() const { return min + size * 0.5f; }
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
  }
  /// The overlap of two boxes (empty size when they do not meet).
  UiBox Intersect(const UiBox& o) const;
  bool operator==(const UiBox&) const = default;
};

/// Makes its object a UI control: a box on the screen, laid out in the box of the
/// nearest UI object above it (or the whole design screen).
///
/// For UI objects the local position is an offset in design units from the anchor
/// point, x to the right and y DOWNWARDS (unlike world objects). So two controls
/// under one parent with equal anchors can copy each other's position, as a
/// selection frame that follows the chosen button does.
class UiRect : public ComponentBase<UiRect> {
 public:
  static constexpr std::string_view kTypeName = "UiRect";
  Vec2 size{100, 100};
  /// The point of the parent's box the offset starts from: [0, 0] top left,
  /// [1, 1] bottom right.
  Vec2 anchor{0.5f, 0.5f};
  /// The point of this box that sits on anchor + offset.
  Vec2 pivot{0.5f, 0.5f};
  /// Fill the parent's box, inset by `margin` on every side (size and anchor unused).
  bool stretch = false;
  float margin = 0;
  /// Whether a touch on the box belongs to the UI; unset: only buttons, panels and
  /// scrolling areas take touches.
  std::optional<bool> blocksTouches;

  void Load(FieldReader& f) override;

  /// The box of a UI object, or nothing for an object outside the UI. An object below
  /// a UI object without a UiRect of its own shares its nearest such ancestor's box,
  /// moved by its own local position.
  static std::optional<UiBox> BoxOf(const GameObject& obj);
  /// The box of `obj` given its parent's box (for walks that go top-down).
  static UiBox LayoutIn(const GameObject& obj, const UiBox& parentBox);
  /// True when the object or an ancestor has a UiRect.
  static bool IsInUi(const GameObject& obj);
  /// Whether touches that land on this object stop at it.
  static bool TakesTouches(const GameObject& obj);
};

}  // namespace sf
