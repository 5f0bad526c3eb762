#pragma once
#include <string_view>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace sf {

class Scene;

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
