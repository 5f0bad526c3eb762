#include "weapons/ShotgunBullet.h"

#include "platform/scene/GameObject.h"
#include "weapons/ProjectileWeapon.h"

namespace sf {

// Removal marks the pellet dead at once, so a second ball touched in the same step
// is never reported to it.
void ShotgunBullet::HitBall(GameObject& ball) {
  if (ProjectileWeapon* shotgun = Shooter()) shotgun->DealDamage(ball);
  GetScene().Destroy(Object());
}

}  // namespace sf
