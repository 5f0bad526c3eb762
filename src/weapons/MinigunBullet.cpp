#include "weapons/MinigunBullet.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "weapons/Minigun.h"

namespace sf {

namespace {
constexpr float kArrivedSquared = 1e-10f;
}  // namespace

void MinigunBullet::TakeAim(GameObject& target) { currentTarget = target.Handle(); }

void MinigunBullet::FixedUpdate(float) {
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

// As with the gun, the hit counts only while the minigun still aims at the ball this
// bullet reached: one that has turned to another ball must not hurt it from afar.
void MinigunBullet::Arrive() {
  if (GameObject* parent = Object().Parent())
    if (Minigun* m = parent->GetComponent<Minigun>(); m && m->target == currentTarget) m->DealDamage();
  GetScene().Destroy(Object());
}

}  // namespace sf
