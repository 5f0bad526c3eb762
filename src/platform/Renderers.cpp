#include "platform/Renderers.h"

#include "platform/FieldReader.h"
#include "platform/GameObject.h"

namespace sf {

void SpriteRenderer::Load(FieldReader& f) {
  shape = f.Enum("shape", SpriteShape::Circle,
                 {{"circle", SpriteShape::Circle}, {"box", SpriteShape::Box},
                  {"roundedBox", SpriteShape::RoundedBox}, {"polygon", SpriteShape::Polygon}});
  size = f.GetVec2("size", size);
  cornerRadius = f.Float("cornerRadius", cornerRadius);
  if (f.Has("points")) points = f.Points("points");
  if (shape == SpriteShape::Polygon && points.size() < 3) f.Fail("points", "a polygon needs at least 3 points");
  color = f.GetColor("color", color);
  outlineColor = f.GetColor("outlineColor", outlineColor);
  outlineWidth = f.Float("outlineWidth", outlineWidth);
  sortingOrder = f.Int("sortingOrder", sortingOrder);
  visible = f.Bool("visible", visible);
}

void TextLabel::Load(FieldReader& f) {
  text = f.String("text", "");
  color = f.GetColor("color", color);
  fontSize = f.Float("fontSize", fontSize);
  align = f.Enum("align", TextAlign::Center,
                 {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
  visible = f.Bool("visible", visible);
}

Vec2 Camera::ScreenToWorld(Vec2 s) const {
  Vec3 p = Object().WorldPosition();
  float unitsPerPixel = 2 * orthographicSize / viewport.y;
  return {p.x + (s.x - viewport.x * 0.5f) * unitsPerPixel, p.y - (s.y - viewport.y * 0.5f) * unitsPerPixel};
}

Vec2 Camera::WorldToScreen(Vec2 w) const {
  Vec3 p = Object().WorldPosition();
  float pixelsPerUnit = viewport.y / (2 * orthographicSize);
  return {viewport.x * 0.5f + (w.x - p.x) * pixelsPerUnit, viewport.y * 0.5f - (w.y - p.y) * pixelsPerUnit};
}

void Camera::Load(FieldReader& f) {
  orthographicSize = f.Float("orthographicSize", orthographicSize);
  if (orthographicSize <= 0) f.Fail("orthographicSize", "must be above 0");
  background = f.GetColor("background", background);
  viewport = f.GetVec2("viewport", viewport);
}

}  // namespace sf
