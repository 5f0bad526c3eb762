/*
 * Loads sprites, labels and cameras from scene data, converts points between screen and world, and
 * picks the camera that draws the screen. The Load methods report bad values through the reader's
 * Fail. Both conversions build on ViewCenter, so they agree on where the screen offset puts the
 * view.
 */
#include "platform/Renderers.h"

#include <algorithm>

#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/RenderPicture.h"

namespace sf {

void SpriteRenderer::Load(FieldReader& f) {
  if (f.Has("picture")) {
    picture = ReadPicture(f, "picture");
    color = f.GetColor("color", color);
    if (f.Has("shape") || f.Has("size")) f.Fail("picture", "give either a picture or one inline shape, not both");
  } else {
    PicturePart part;
    // The inline form keeps its colour as the tint, so recolouring a sprite in code
    // (`color = ...`) changes the whole shape as data authors expect.
    Color tint = f.GetColor("color", Color::White());
    part = ReadPicturePart(f, part);
    // The tint multiplies the part's colour, so a colour left in both places would apply twice: a
    // grey of 0.5 would show as 0.25.
    part.color = Color::White();
    picture = Picture::Single(part);
    color = tint;
  }
  sortingOrder = f.Int("sortingOrder", sortingOrder);
  visible = f.Bool("visible", visible);
}

void TextLabel::Load(FieldReader& f) {
  text = f.String("text", "");
  color = f.GetColor("color", color);
  fontSize = f.Float("fontSize", fontSize);
  if (fontSize <= 0) f.Fail("fontSize", "must be above 0");
  // Both alignments fall back to fixed values, while colour, size and the flags fall back to what
  // the label already holds.
  align = f.Enum("align", TextAlign::Center,
                 {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
  verticalAlign = f.Enum("verticalAlign", TextVerticalAlign::Middle,
                         {{"top", TextVerticalAlign::Top},
                          {"middle", TextVerticalAlign::Middle},
                          {"bottom", TextVerticalAlign::Bottom}});
  bold = f.Bool("bold", bold);
  shadowColor = f.GetColor("shadowColor", shadowColor);
  sortingOrder = f.Int("sortingOrder", sortingOrder);
  visible = f.Bool("visible", visible);
}

// The centre moves against the offset, and y flips because screen y grows downwards. With size 8
// and height 960 a pixel is 1/60 unit, so an offset of (0, 60) puts the centre one unit above the
// camera, which then shows 60 pixels below the middle.
Vec2 Camera::ViewCenter() const {
  Vec3 p = Object().WorldPosition();
  float unitsPerPixel = UnitsPerPixel();
  return {p.x - screenOffset.x * unitsPerPixel, p.y + screenOffset.y * unitsPerPixel};
}

Vec2 Camera::ScreenToWorld(Vec2 s) const {
  Vec2 c = ViewCenter();
  float unitsPerPixel = UnitsPerPixel();
  return {c.x + (s.x - viewport.x * 0.5f) * unitsPerPixel, c.y - (s.y - viewport.y * 0.5f) * unitsPerPixel};
}

// Exact reverse of ScreenToWorld; change the two together. With the default size and viewport, one
// world unit is 960 / 16 = 60 pixels.
Vec2 Camera::WorldToScreen(Vec2 w) const {
  Vec2 c = ViewCenter();
  float pixelsPerUnit = viewport.y / (2 * orthographicSize);
  return {viewport.x * 0.5f + (w.x - c.x) * pixelsPerUnit, viewport.y * 0.5f - (w.y - c.y) * pixelsPerUnit};
}

void Camera::Load(FieldReader& f) {
  orthographicSize = f.Float("orthographicSize", orthographicSize);
  // WorldToScreen divides by this size, and UnitsPerPixel divides by the viewport height checked
  // below.
  if (orthographicSize <= 0) f.Fail("orthographicSize", "must be above 0");
  background = f.GetColor("background", background);
  viewport = f.GetVec2("viewport", viewport);
  if (viewport.x <= 0 || viewport.y <= 0) f.Fail("viewport", "both sides must be above 0");
  screenOffset = f.GetVec2("screenOffset", screenOffset);
}

Camera* FindMainCamera(const Scene& scene) {
  std::vector<GameObject*> active = scene.AllActive();
  std::vector<ObjectHandle> offscreen;
  // A full pass comes first because a RenderPicture later in the order may claim a camera that
  // stands earlier. Only active objects are asked, so an inactive RenderPicture claims nothing.
  for (GameObject* o : active)
    if (auto* rp = o->GetComponent<RenderPicture>()) offscreen.push_back(rp->camera);
  for (GameObject* o : active) {
    auto* cam = o->GetComponent<Camera>();
    if (!cam) continue;
    if (std::find(offscreen.begin(), offscreen.end(), o->Handle()) != offscreen.end()) continue;
    return cam;
  }
  return nullptr;
}

}  // namespace sf
