// The component side of the physics: a rigid body's velocities and impulses, and the
// colliders' run-time changes.
#include "platform/physics/PhysicsInternal.h"

namespace sf {

namespace {
// Null for a dead component or an object without a body, so callers must test the result.
b2Body* BodyOfComponent(const Component& c) { return c.IsAlive() ? BodyOfObject(c.Object()) : nullptr; }
}  // namespace

// A resting motion, when there is one, takes precedence over the body's own velocity; with
// neither, the result is zero.
Vec2 RigidBody::Velocity() const {
  b2Body* b = BodyOfComponent(*this);
  if (const auto* m = PhysicsAccess::RestingMotion(*this, b)) return V2(m->linear);
  return b ? V2(b->GetLinearVelocity()) : Vec2{};
}
void RigidBody::SetVelocity(Vec2 v) {
  if (b2Body* b = BodyOfComponent(*this)) b->SetLinearVelocity(B2(v));
}
float RigidBody::AngularVelocity() const {
  b2Body* b = BodyOfComponent(*this);
  // Stored in radians, returned in degrees.
  if (const auto* m = PhysicsAccess::RestingMotion(*this, b)) return m->angular * kRadToDeg;
  return b ? b->GetAngularVelocity() * kRadToDeg : 0;
}
void RigidBody::SetAngularVelocity(float d) {
  if (b2Body* b = BodyOfComponent(*this)) b->SetAngularVelocity(d * kDegToRad);
}
void RigidBody::ApplyImpulse(Vec2 i) {
  // The true wakes a sleeping body; Box2D would otherwise drop the impulse.
  if (b2Body* b = BodyOfComponent(*this)) b->ApplyLinearImpulseToCenter(B2(i), true);
}
bool RigidBody::IsAwake() const {
  b2Body* b = BodyOfComponent(*this);
  return b && b->IsAwake();
}

// The copy starts without a fixture, so two colliders never share one.
Collider::Collider(const Collider& o)
    : Component(o),
      isTrigger(o.isTrigger),
      density(o.density),
      friction(o.friction),
      restitution(o.restitution),
      shape_(o.shape_),
      offset_(o.offset_),
      fixture_(nullptr) {}

void Collider::SetOffset(Vec2 o) {
  offset_ = o;
  ShapeChanged();
}

// Without a fixture there is nothing to mark, and the new values simply stay in the fields.
void Collider::ShapeChanged() {
  if (fixture_ && IsAlive()) {
    ObjectBody::MarkResized(Object());
    PhysicsAccess::MarkDirty(Object());
  }
}

}  // namespace sf
