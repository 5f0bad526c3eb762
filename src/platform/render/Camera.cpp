/*
 * Converts between screen points in design units and world points, and picks the camera that draws
 * the screen. Both conversions start from ViewCenter and flip y, so each undoes the other. They
 * divide by the viewport height or by orthographicSize, which is why Load reports values of zero
 * or below.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/render/RenderPicture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/FieldReader.h"

namespace sf {

Vec2 Camera::ViewCenter() const {
  Vec3 p = Object().WorldPosition();
  float unitsPerPixel = UnitsPerPixel();
  // With orthographicSize 8 and viewport height 960, a unit is 60 pixels. A screenOffset.y of 60
  // raises the centre by 1, so the camera's position shows 60 pixels below the middle.
  return {p.x - screenOffset.x * unitsPerPixel, p.y + screenOffset.y * unitsPerPixel};
}

Vec2 Camera::ScreenToWorld(Vec2 s) const {
  Vec2 c = ViewCenter();
  float unitsPerPixel = UnitsPerPixel();
  return {c.x + (s.x - viewport.x * 0.5f) * unitsPerPixel, c.y - (s.y - viewport.y * 0.5f) * unitsPerPixel};
}

Vec2 Camera::WorldToScreen(Vec2 w) const {
  Vec2 c = ViewCenter();
  float pixelsPerUnit = viewport.y / (2 * orthographicSize);
  return {viewport.x * 0.5f + (w.x - c.x) * pixelsPerUnit, viewport.y * 0.5f - (w.y - c.y) * pixelsPerUnit};
}

void Camera::Load(FieldReader& f) {
  orthographicSize = f.Float("orthographicSize", orthographicSize);
  if (orthographicSize <= 0) f.Fail("orthographicSize", "must be above 0");
  background = f.GetColor("background", background);
  viewport = f.GetVec2("viewport", viewport);
  if (viewport.x <= 0 || viewport.y <= 0) f.Fail("viewport", "both sides must be above 0");
  screenOffset = f.GetVec2("screenOffset", screenOffset);
}

Camera* FindMainCamera(const Scene& scene) {
  // One walk: the cameras in scene order and the ones live pictures render into.
  std::vector<Camera*> cameras;
  std::vector<ObjectHandle> offscreen;
  for (GameObject* o : scene.AllActive()) {
    bool camera = false, picture = false;  // the first of each on an object counts
    for (const auto& c : o->Components()) {
      // A removed component can still be in the list; skipping it lets a later one of the same
      // type count.
      if (c->IsRemoved()) continue;
      // By type name: asked every frame over every object, and neither class has
      // subclasses.
      std::string_view type = c->TypeName();
      if (!camera && type == Camera::kTypeName) {
        cameras.push_back(static_cast<Camera*>(c.get()));
        camera = true;
      } else if (!picture && type == RenderPicture::kTypeName) {
        offscreen.push_back(static_cast<RenderPicture*>(c.get())->camera);
        picture = true;
      }
    }
  }
  // The choice waits until the walk ends, because a picture may come later in scene order than the
  // camera it uses.
  for (Camera* cam : cameras)
    if (std::find(offscreen.begin(), offscreen.end(), cam->Object().Handle()) == offscreen.end()) return cam;
  return nullptr;
}

}  // namespace sf
