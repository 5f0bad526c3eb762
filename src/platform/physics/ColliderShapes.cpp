/*
 * Turns a collider and its object's scale into a Box2D circle or polygon, and works out collision
 * filters and world placement for the fixtures made from it. BuildShape writes into a ShapeStorage
 * and points its `shape` at the member it filled; ResizeFixture and PlaceInWorld compare that
 * pointer with the member addresses to learn the kind. They therefore need a storage that
 * BuildShape has filled, and one that was not copied since, as a copy's pointer still aims into
 * the source.
 */
#include "platform/physics/ColliderShapes.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/PhysicsInternal.h"

namespace sf {

namespace {

constexpr float kMinExtent = 0.001f;  // Box2D rejects degenerate shapes

/// The convex hull's doubled area after welding points as b2PolygonShape::Set does; 0
/// when fewer than three distinct corners remain.
float HullArea2(const b2Vec2* in, int n) {
  // The first of several close points stays and later ones are dropped against it, so input order
  // matters.
  std::vector<b2Vec2> pts;
  const float weld = 0.5f * b2_linearSlop;
  for (int i = 0; i < n; ++i) {
    bool unique = true;
    for (const b2Vec2& p : pts)
      if (b2DistanceSquared(in[i], p) < weld * weld) unique = false;
    if (unique) pts.push_back(in[i]);
  }
  if (pts.size() < 3) return 0;
  std::sort(pts.begin(), pts.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<b2Vec2> hull(2 * pts.size());
  size_t k = 0;
  // Lower chain, left to right. The `<= 0` also drops corners in line with their neighbours, not
  // just right turns.
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) k--;
    hull[k++] = pts[i];
  }
  // The way back, from the second-last point; `t` keeps it from popping the lower chain. Three
  // points in a row, such as x = 0, 1, 2, end with k = 3 and so count as no area.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) k--;
    hull[k++] = pts[i - 1];
  }
  if (k < 4) return 0;  // the first corner closes the loop
  float area2 = 0;
  for (size_t i = 0; i + 1 < k; ++i) area2 += hull[i].x * hull[i + 1].y - hull[i + 1].x * hull[i].y;
  // An overflowed sum counts as no area, which sends BuildPolygon to its tiny box.
  return std::isfinite(area2) ? area2 : 0;
}

/// Box2D asserts on a hull of fewer than three corners or of no area; keep well clear.
bool SolidPolygon(const b2Vec2* pts, int n) { return HullArea2(pts, n) > 1e-4f; }

// Points past b2_maxPolygonVertices are ignored. A negative scale mirrors the points.
void BuildPolygon(const PolygonCollider& pc, Vec2 scale, Vec2 off, ShapeStorage& out) {
  b2Vec2 pts[b2_maxPolygonVertices];
  int n = int(std::min<size_t>(pc.Points().size(), b2_maxPolygonVertices));
  for (int i = 0; i < n; ++i)
    pts[i] = b2Vec2(pc.Points()[i].x * scale.x + off.x, pc.Points()[i].y * scale.y + off.y);
  // Load checks the points; a polygon scaled flat or small becomes a tiny box.
  if (n >= 3 && SolidPolygon(pts, n)) out.polygon.Set(pts, n);
  else out.polygon.SetAsBox(kMinExtent, kMinExtent, B2(off), 0);
  out.shape = &out.polygon;
}

// Size 1 by 3 at scale 1 gives r = 0.5, half = 1 and core = 0.001: a box of half extents 0.001 by
// 1 with a skin of 0.499.
void BuildCapsule(const CapsuleCollider& kc, float sx, float sy, Vec2 off, ShapeStorage& out) {
  // A capsule is a thin core box rounded by the polygon skin radius.
  float w = std::max(kc.Size().x * sx, 2 * kMinExtent), h = std::max(kc.Size().y * sy, 2 * kMinExtent);
  // The longer scaled side sets the axis; the collider's own flag counts only when both are equal.
  bool vertical = w == h ? kc.vertical : h > w;
  float r = (vertical ? w : h) * 0.5f;
  float half = std::max((vertical ? h : w) * 0.5f - r, kMinExtent);
  float core = std::min(kMinExtent, r * 0.5f);
  out.polygon.SetAsBox(vertical ? core : half, vertical ? half : core, B2(off), 0);
  out.polygon.m_radius = std::max(r - core, kMinExtent);
  out.shape = &out.polygon;
}

}  // namespace

// The mask is a snapshot of the collision matrix: a later SetLayersCollide does not reach fixtures
// already given this filter. An out-of-range layer is clamped to the nearest valid one.
b2Filter FilterFor(const PhysicsWorld& w, int layer) {
  b2Filter f;
  int l = std::clamp(layer, 0, PhysicsWorld::kMaxLayers - 1);
  f.categoryBits = uint16_t(1u << l);
  uint16_t mask = 0;
  for (int other = 0; other < PhysicsWorld::kMaxLayers; ++other)
    if (w.LayersCollide(l, other)) mask |= uint16_t(1u << other);
  f.maskBits = mask;
  return f;
}

void BuildCircle(const CircleCollider& c, Vec2 scale, b2CircleShape& out) {
  // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (2, -3) gives
  // 1.5.
  out.m_radius = std::max(c.Radius() * std::max(std::abs(scale.x), std::abs(scale.y)), kMinExtent);
  out.m_p = b2Vec2(c.Offset().x * scale.x, c.Offset().y * scale.y);
}

void BuildShape(const Collider& c, Vec2 scale, ShapeStorage& out) {
  float sx = std::abs(scale.x), sy = std::abs(scale.y);
  // The offset keeps the scale's sign while sizes use its absolute value: at x scale -2, an offset
  // of 1 becomes -2 and a box 3 wide gets a half width of 3.
  Vec2 off{c.Offset().x * scale.x, c.Offset().y * scale.y};
  switch (c.Shape()) {
    case ColliderShape::Circle:
      BuildCircle(static_cast<const CircleCollider&>(c), scale, out.circle);
      out.shape = &out.circle;
      break;
    case ColliderShape::Box: {
      auto& bc = static_cast<const BoxCollider&>(c);
      float hx = std::max(bc.Size().x * sx * 0.5f, kMinExtent);
      float hy = std::max(bc.Size().y * sy * 0.5f, kMinExtent);
      out.polygon.SetAsBox(hx, hy, B2(off), 0);
      out.shape = &out.polygon;
      break;
    }
    case ColliderShape::Polygon:
      BuildPolygon(static_cast<const PolygonCollider&>(c), scale, off, out);
      break;
    case ColliderShape::Capsule:
      BuildCapsule(static_cast<const CapsuleCollider&>(c), sx, sy, off, out);
      break;
  }
}

// Applies the same point limit and area test as BuildPolygon. The offset is added as given, so it
// must already be scaled.
bool PolygonCollider::EnclosesArea(const std::vector<Vec2>& points, Vec2 scale, Vec2 offset) {
  b2Vec2 pts[b2_maxPolygonVertices];
  int n = int(std::min<size_t>(points.size(), b2_maxPolygonVertices));
  for (int i = 0; i < n; ++i) pts[i] = b2Vec2(points[i].x * scale.x + offset.x, points[i].y * scale.y + offset.y);
  return n >= 3 && SolidPolygon(pts, n);
}

// Does nothing when the kinds differ. Mass and broad-phase boxes still describe the old shape
// afterwards, so the caller refreshes them.
void ResizeFixture(b2Fixture* f, const ShapeStorage& s) {
  b2Shape* dst = f->GetShape();
  if (dst->GetType() == b2Shape::e_circle && s.shape == &s.circle) {
    *static_cast<b2CircleShape*>(dst) = s.circle;
  } else if (dst->GetType() == b2Shape::e_polygon && s.shape == &s.polygon) {
    *static_cast<b2PolygonShape*>(dst) = s.polygon;
  }
}

void PlaceInWorld(ShapeStorage& s, const b2Transform& xf) {
  if (s.shape == &s.circle) {
    s.circle.m_p = b2Mul(xf, s.circle.m_p);
    return;
  }
  b2PolygonShape& p = s.polygon;
  for (int i = 0; i < p.m_count; ++i) {
    p.m_vertices[i] = b2Mul(xf, p.m_vertices[i]);
    // Normals are directions: they turn with the body but must not be shifted by its position.
    p.m_normals[i] = b2Mul(xf.q, p.m_normals[i]);
  }
  p.m_centroid = b2Mul(xf, p.m_centroid);
}

// Scale is left out because BuildShape has already put it into the shape.
b2Transform WorldTransformOf(const GameObject& obj) {
  Vec3 p = obj.WorldPosition();
  return b2Transform(b2Vec2(p.x, p.y), b2Rot(obj.WorldRotation() * kDegToRad));
}

}  // namespace sf
