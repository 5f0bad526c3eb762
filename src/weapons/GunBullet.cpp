#include "weapons/GunBullet.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "weapons/Gun.h"

namespace sf {

namespace {
constexpr float kArrivedSquared = 1e-10f;
}  // namespace

void GunBullet::TakeAim(GameObject& target) { currentTarget = target.Handle(); }

void GunBullet::FixedUpdate(float) {
  GameObject* ball = GetScene().Get(currentTarget);
  if (!ball) {
    GetScene().Destroy(Object());
    return;
  }
  Vec3 at = Object().WorldPosition();
  Vec2 to = ball->WorldPosition().XY();
  Vec2 d = to - at.XY();
  float dist = d.Length();
  Vec2 next = dist <= kStepDistance ? to : at.XY() + d * (kStepDistance / dist);
  Object().SetWorldPosition({next.x, next.y, at.z});
  if (dist > 0) Object().SetWorldRotation(std::atan2(d.y, d.x) * kRadToDeg - 90.0f);
  if ((to - next).LengthSquared() < kArrivedSquared) Arrive();
}

// The hit counts only while the gun still aims at the ball this bullet reached: a gun
// that has turned to another ball meanwhile must not hurt that one from afar.
void GunBullet::Arrive() {
  if (GameObject* gun = Object().Parent())
    if (Gun* g = gun->GetComponent<Gun>(); g && g->target == currentTarget) g->DealDamage();
  GetScene().Destroy(Object());
}

}  // namespace sf
