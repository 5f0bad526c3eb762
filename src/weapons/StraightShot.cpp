/*
 * Moves a projectile a fixed distance each step and hands the ball it touches to the weapon that
 * fired it. Start looks up the ball layer, the weapon and the course, which the later steps and
 * trigger calls rely on.
 */
#include "weapons/StraightShot.h"

#include <cmath>

#include "core/Catalogue.h"
#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "weapons/ProjectileWeapon.h"

namespace sf {

void StraightShot::Load(FieldReader& f) {
  stepDistance_ = f.Float("stepDistance");
  // Written as a negated test so that NaN is refused along with zero and negative distances.
  if (!(stepDistance_ > 0)) f.Fail("stepDistance", "must be above 0");
}

void StraightShot::Start() {
  ballLayer_ = GetEngine().Physics().LayerFromName(names::kBallLayer);
  shooter_ = ComponentRef<ProjectileWeapon>::On(Object().Parent());
  // The course is kept as the shot's own copy; without a weapon on the parent it is worked out
  // from the shot itself.
  course_ = shooter_ ? shooter_->Course() : CourseBounds::Of(Object());
}

void StraightShot::FixedUpdate(float) {
  GameObject& o = Object();
  Vec3 at = o.WorldPosition();
  float a = o.WorldRotation() * kDegToRad;
  // The up axis turned by a: 0 degrees gives (0, 1), 90 degrees gives (-1, 0).
  Vec2 next = at.XY() + Vec2{-std::sin(a), std::cos(a)} * stepDistance_;
  // Tested before the move, so a shot is never placed outside its course and Moved is not called
  // for its last step.
  if (!course_.Contains(next)) {
    GetScene().Destroy(o);
    return;
  }
  o.SetWorldPosition({next.x, next.y, at.z});
  Moved(at.XY(), next);
}

void StraightShot::OnTriggerEnter(GameObject& other) {
  if (other.Layer() == ballLayer_ && Object().IsAlive()) HitBall(other);
}

// Removal marks the shot dead at once, so a second ball touched in the same step is
// never reported to it.
void StraightShot::HitBall(GameObject& ball) {
  if (ProjectileWeapon* weapon = Shooter()) weapon->DealDamage(ball);
  GetScene().Destroy(Object());
}

}  // namespace sf
