#include "weapons/Bee.h"

#include <cmath>

#include "core/Catalogue.h"
#include "core/GameSettings.h"
#include "platform/scene/GameObject.h"
#include "weapons/Hive.h"
#include "weapons/Summoner.h"

namespace sf {

void Bee::Start() {
  FindServices();
  lifeTime = settings ? settings->hiveLifeTime + TrackStep(Hive::kWeaponId, 2) * float(Level3(Hive::kWeaponId)) : 0.0f;
}

void Bee::TakeAim(GameObject& ball) { currentTarget = ball.Handle(); }

// A removal takes effect at the end of the step, so the rest of this step still runs.
void Bee::FixedUpdate(float dt) {
  lifeTime -= dt;
  GameObject* ball = GetScene().Get(currentTarget);
  Summoner* hive = Owner();
  if (lifeTime <= 0 || !ball || !hive) GetScene().Destroy(Object());
  if (!ball) return;
  if (ball->LocalScale().x < Floor()) GetScene().Destroy(Object());
  Vec3 at = Object().WorldPosition(), to = ball->WorldPosition();
  if (std::abs(at.x - to.x) < kStepDistance && std::abs(at.y - to.y) < kStepDistance) isAttacking = true;
  if (isAttacking && hive) {
    hive->DealDamage(*ball);
    Object().SetWorldPosition(to);
    return;
  }
  FlyTowards(*ball);
}

void Bee::FlyTowards(const GameObject& ball) {
  Vec3 at = Object().WorldPosition(), to = ball.WorldPosition();
  Vec3 d = to - at;
  float dist = d.Length();
  Object().SetWorldPosition(dist <= kStepDistance ? to : at + d * (kStepDistance / dist));
  // The bee's picture faces up; it turns to face where it flies.
  if (dist > 0) Object().SetWorldRotation(std::atan2(d.y, d.x) * kRadToDeg - 90.0f);
}

}  // namespace sf
