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

void LineRenderer::Load(FieldReader& f) {
  if (f.Has("points")) {
    std::vector<Vec2> pts = f.Points("points");
    if (pts.size() < 2) f.Fail("points", "a line needs at least 2 points");
    points.assign(pts.size(), {});
    for (size_t i = 0; i < pts.size(); ++i) points[i] = {pts[i].x, pts[i].y, 0};
  }
  useWorldSpace = f.Bool("useWorldSpace", useWorldSpace);
  startWidth = f.Float("startWidth", startWidth);
  endWidth = f.Float("endWidth", endWidth);
  startColor = f.GetColor("startColor", startColor);
  endColor = f.GetColor("endColor", endColor);
  textureScale = f.GetVec2("textureScale", textureScale);
  textureOffset = f.GetVec2("textureOffset", textureOffset);
  sortingOrder = f.Int("sortingOrder", sortingOrder);
  visible = f.Bool("visible", visible);
}

void ParticleSystem::Load(FieldReader& f) {
  startLifetime = f.Float("startLifetime", startLifetime);
  startSpeed = f.Float("startSpeed", startSpeed);
  startSize = f.Float("startSize", startSize);
  endSize = f.Float("endSize", endSize);
  emissionRate = f.Float("emissionRate", emissionRate);
  if (emissionRate < 0) f.Fail("emissionRate", "must not be negative");
  spread = f.Float("spread", spread);
  startColor = f.GetColor("startColor", startColor);
  endColor = f.GetColor("endColor", endColor);
  loop = f.Bool("loop", loop);
  playOnAwake = f.Bool("playOnAwake", playOnAwake);
  sortingOrder = f.Int("sortingOrder", sortingOrder);
  playing_ = playOnAwake;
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
