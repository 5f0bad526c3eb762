#include "weapons/GunBullet.h"

#include "platform/scene/GameObject.h"
#include "weapons/Gun.h"

namespace sf {

// The hit counts only while the gun still aims at the ball this bullet reached: a gun
// that has turned to another ball meanwhile must not hurt that one from afar.
void GunBullet::Arrive() {
  if (GameObject* parent = Object().Parent())
    if (Gun* g = parent->GetComponent<Gun>(); g && g->target == currentTarget) g->DealDamage();
  GetScene().Destroy(Object());
}

}  // namespace sf
