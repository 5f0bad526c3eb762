#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace sf {

enum class SpriteShape { Circle, Box, RoundedBox, Polygon };

/// A picture drawn from a shape described in data, tinted by `color`. Its size is in
/// the object's local units, so it follows the object's scale.
class SpriteRenderer : public ComponentBase<SpriteRenderer> {
 public:
  static constexpr std::string_view kTypeName = "SpriteRenderer";
  SpriteShape shape = SpriteShape::Circle;
  Vec2 size{1, 1};
  float cornerRadius = 0.1f;
  std::vector<Vec2> points;
  Color color = Color::White();
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;
  int sortingOrder = 0;
  bool visible = true;
  void Load(FieldReader& f) override;
};

enum class TextAlign { Left, Center, Right };

/// A text label. Under a world object it rides with it (hit points on a ball, the
/// price on a weapon spot); the screen layer draws labels of UI objects.
class TextLabel : public ComponentBase<TextLabel> {
 public:
  static constexpr std::string_view kTypeName = "TextLabel";
  std::string text;
  Color color = Color::White();
  float fontSize = 0.3f;  ///< world units for world labels, design pixels on screen
  TextAlign align = TextAlign::Center;
  bool visible = true;
  void SetText(std::string t) { text = std::move(t); }
  void Load(FieldReader& f) override;
};

/// An orthographic camera: `orthographicSize` is half the visible height in world
/// units; the visible width follows the screen's aspect.
class Camera : public ComponentBase<Camera> {
 public:
  static constexpr std::string_view kTypeName = "Camera";
  float orthographicSize = 8.0f;
  Color background{0.1f, 0.1f, 0.15f, 1};
  /// Screen size in design units the camera renders to.
  Vec2 viewport{540, 960};
  /// Screen point (design units, origin top left, y down) to world point.
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec2 world) const;
  void Load(FieldReader& f) override;
};

}  // namespace sf
