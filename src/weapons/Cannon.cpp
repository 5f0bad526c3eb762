/*
 * Fires one shot, kicking and reloading even when none spawns.
 */
#include "weapons/Cannon.h"

namespace sf {

void Cannon::Shoot() {
  if (GameObject* shot = SpawnTowardsTarget(bullet)) currentBullet = shot->Handle();
  Kick();
  Reload();
}

}  // namespace sf
