#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Picture.h"

namespace sf {

class Scene;

/// A picture drawn from shapes described in data, tinted by `color`. Its size is in
/// the object's local units, so it follows the object's scale and rotation.
///
/// Data: either "picture" (a shape or a list of shapes) or the fields of one shape
/// inline ("shape", "size", "cornerRadius", "points", "outlineColor", "outlineWidth").
class SpriteRenderer : public ComponentBase<SpriteRenderer> {
 public:
  static constexpr std::string_view kTypeName = "SpriteRenderer";
  Picture picture = Picture::Single({});
  Color color = Color::White();  ///< multiplies every colour of the picture
  int sortingOrder = 0;          ///< higher draws later, on top; ties keep scene order
  bool visible = true;
  void SetPicture(const Picture& p) { picture = p; }
  void Load(FieldReader& f) override;
};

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

/// An orthographic camera: `orthographicSize` is half the visible height in world
/// units; the visible width follows the viewport's aspect.
class Camera : public ComponentBase<Camera> {
 public:
  static constexpr std::string_view kTypeName = "Camera";
  float orthographicSize = 8.0f;
  Color background{0.1f, 0.1f, 0.15f, 1};
  /// Screen size in design units the camera renders to.
  Vec2 viewport{540, 960};
  /// Where the camera's position shows, in design units from the viewport's centre
  /// (x to the right, y downwards): a world view centred between a top bar and a
  /// taller bottom bar. The visible size does not change.
  Vec2 screenOffset{0, 0};
  /// Screen point (design units, origin top left, y down) to world point.
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec2 world) const;
  /// World units per design unit of the viewport.
  float UnitsPerPixel() const { return 2 * orthographicSize / viewport.y; }
  /// The world point at the viewport's centre: the camera's position, moved by
  /// `screenOffset`.
  Vec2 ViewCenter() const;
  void Load(FieldReader& f) override;
};

/// The camera that draws the screen: the first active camera in scene order that no
/// RenderPicture renders into a texture. Null when there is none.
Camera* FindMainCamera(const Scene& scene);

}  // namespace sf
