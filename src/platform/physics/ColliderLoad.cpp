/*
 * Reads the settings of rigid bodies and colliders from a FieldReader and reports values out of
 * range through `Fail`. Each collider's `Load` takes the shared fields through `LoadCommon` first,
 * then its own shape. The values are only stored here; PhysicsWorld reads them when it creates
 * bodies and fixtures.
 */
#include "platform/physics/Physics.h"
#include "platform/scene/FieldReader.h"

#include <cmath>

namespace sf {

namespace {
/// Box2D's float arithmetic overflows long before a float does: sizes and tuning stay
/// within bounds no course comes near.
constexpr float kMaxExtent = 1e4f;

// Only the magnitude is bounded, so negative numbers pass; callers reading a size check the sign
// themselves.
Vec2 BoundedVec2(FieldReader& f, std::string_view key, Vec2 fallback) {
  Vec2 v = f.GetVec2(key, fallback);
  if (std::abs(v.x) > kMaxExtent || std::abs(v.y) > kMaxExtent) f.Fail(key, "each number must be from -10000 to 10000");
  return v;
}
}  // namespace

void RigidBody::Load(FieldReader& f) {
  // The fallback is Dynamic, not the current `type`, unlike the fields below.
  type = f.Enum("bodyType", BodyType::Dynamic,
                {{"static", BodyType::Static}, {"kinematic", BodyType::Kinematic}, {"dynamic", BodyType::Dynamic}});
  gravityScale = f.FloatIn("gravityScale", gravityScale, -kMaxExtent, kMaxExtent);
  linearDamping = f.FloatIn("linearDamping", linearDamping, 0, kMaxExtent);
  angularDamping = f.FloatIn("angularDamping", angularDamping, 0, kMaxExtent);
  fixedRotation = f.Bool("fixedRotation", fixedRotation);
  bullet = f.Bool("bullet", bullet);
}

void Collider::LoadCommon(FieldReader& f) {
  isTrigger = f.Bool("isTrigger", isTrigger);
  density = f.FloatIn("density", density, 0, kMaxExtent);
  friction = f.FloatIn("friction", friction, 0, kMaxExtent);
  restitution = f.FloatIn("restitution", restitution, 0, kMaxExtent);
  // Written directly, without the `ShapeChanged` that `SetOffset` calls, so an existing fixture is
  // not marked for rebuilding.
  offset_ = BoundedVec2(f, "offset", offset_);
}

void CircleCollider::Load(FieldReader& f) {
  LoadCommon(f);
  radius_ = f.Float("radius", radius_);
  if (radius_ <= 0) f.Fail("radius", "must be above 0");
  if (radius_ > kMaxExtent) f.Fail("radius", "must be 10000 at most");
}

void BoxCollider::Load(FieldReader& f) {
  LoadCommon(f);
  size_ = BoundedVec2(f, "size", size_);
  if (size_.x <= 0 || size_.y <= 0) f.Fail("size", "both sides must be above 0");
}

void PolygonCollider::Load(FieldReader& f) {
  LoadCommon(f);
  points_ = f.Points("points");
  // `BuildShape` and `EnclosesArea` read no more than Box2D's limit of 8 points.
  if (points_.size() < 3 || points_.size() > 8) f.Fail("points", "a polygon collider takes 3 to 8 points");
  for (Vec2 p : points_)
    if (std::abs(p.x) > kMaxExtent || std::abs(p.y) > kMaxExtent) f.Fail("points", "each number must be from -10000 to 10000");
  // Needs a doubled hull area above 0.0001: a right triangle with legs of 0.005 has 0.000025 and
  // fails.
  if (!EnclosesArea(points_))
    f.Fail("points", "the points enclose no area (some are the same point, or all lie on one line)");
}

void CapsuleCollider::Load(FieldReader& f) {
  LoadCommon(f);
  size_ = BoundedVec2(f, "size", size_);
  if (size_.x <= 0 || size_.y <= 0) f.Fail("size", "both sides must be above 0");
  // Counts only when the scaled sides are equal; otherwise the longer side sets the direction.
  vertical = f.Bool("vertical", vertical);
}

}  // namespace sf
