#include "weapons/HomingBullet.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "weapons/ProjectileWeapon.h"

namespace sf {

namespace {
constexpr float kArrivedSquared = 1e-10f;
}  // namespace

void HomingBullet::TakeAim(GameObject& target) { currentTarget = target.Handle(); }

void HomingBullet::FixedUpdate(float) {
  GameObject* ball = GetScene().Get(currentTarget);
  if (!ball) {
    GetScene().Destroy(Object());
    return;
  }
  Vec3 at = Object().WorldPosition();
  Vec2 to = ball->WorldPosition().XY();
  Vec2 d = to - at.XY();
  float dist = d.Length();
  // Within one step of the ball the bullet lands exactly on it, which also keeps a zero dist out
  // of the division. From 0.5 away it moves 0.2 and has 0.3 left.
  Vec2 next = dist <= kStepDistance ? to : at.XY() + d * (kStepDistance / dist);
  Object().SetWorldPosition({next.x, next.y, at.z});
  // The angle is measured from the x axis, so 90 is taken off to point the up axis along the
  // flight: a ball directly to the right gives -90.
  if (dist > 0) Object().SetWorldRotation(std::atan2(d.y, d.x) * kRadToDeg - 90.0f);
  if ((to - next).LengthSquared() < kArrivedSquared) Arrive();
}

// The hit lands on the weapon's target at the moment of arrival: the ball this bullet
// reached unless the weapon has turned to another one meanwhile. A weapon with no
// target then deals no hit and makes no report; the bullet goes all the same.
void HomingBullet::Arrive() {
  if (GameObject* parent = Object().Parent())
    if (auto* weapon = parent->GetComponent<ProjectileWeapon>())
      if (GameObject* target = GetScene().Get(weapon->target)) weapon->DealDamage(*target);
  GetScene().Destroy(Object());
}

}  // namespace sf
