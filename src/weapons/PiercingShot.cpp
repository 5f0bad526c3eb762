/*
 * Damages a ball on its first touch only, remembering by handle the balls already met.
 */
#include "weapons/PiercingShot.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "weapons/ProjectileWeapon.h"

namespace sf {

void PiercingShot::HitBall(GameObject& ball) {
  if (std::find(damagedBalls.begin(), damagedBalls.end(), ball.Handle()) != damagedBalls.end()) return;
  if (ProjectileWeapon* weapon = Shooter()) weapon->DealDamage(ball);
  // Listed even when no weapon was found, so touching this ball again does nothing.
  damagedBalls.push_back(ball.Handle());
}

}  // namespace sf
