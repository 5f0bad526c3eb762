#include "platform/physics/Physics.h"
#include "platform/scene/FieldReader.h"

namespace sf {

void RigidBody::Load(FieldReader& f) {
  type = f.Enum("bodyType", BodyType::Dynamic,
                {{"static", BodyType::Static}, {"kinematic", BodyType::Kinematic}, {"dynamic", BodyType::Dynamic}});
  gravityScale = f.Float("gravityScale", gravityScale);
  linearDamping = f.Float("linearDamping", linearDamping);
  angularDamping = f.Float("angularDamping", angularDamping);
  fixedRotation = f.Bool("fixedRotation", fixedRotation);
  bullet = f.Bool("bullet", bullet);
}

void Collider::LoadCommon(FieldReader& f) {
  isTrigger = f.Bool("isTrigger", isTrigger);
  density = f.Float("density", density);
  friction = f.Float("friction", friction);
  restitution = f.Float("restitution", restitution);
  offset_ = f.GetVec2("offset", offset_);
}

void CircleCollider::Load(FieldReader& f) {
  LoadCommon(f);
  radius_ = f.Float("radius", radius_);
  if (radius_ <= 0) f.Fail("radius", "must be above 0");
}

void BoxCollider::Load(FieldReader& f) {
  LoadCommon(f);
  size_ = f.GetVec2("size", size_);
  if (size_.x <= 0 || size_.y <= 0) f.Fail("size", "both sides must be above 0");
}

void PolygonCollider::Load(FieldReader& f) {
  LoadCommon(f);
  points_ = f.Points("points");
  if (points_.size() < 3 || points_.size() > 8) f.Fail("points", "a polygon collider takes 3 to 8 points");
}

void CapsuleCollider::Load(FieldReader& f) {
  LoadCommon(f);
  size_ = f.GetVec2("size", size_);
  if (size_.x <= 0 || size_.y <= 0) f.Fail("size", "both sides must be above 0");
  vertical = f.Bool("vertical", vertical);
}

}  // namespace sf
