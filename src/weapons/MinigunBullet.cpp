#include "weapons/MinigunBullet.h"

#include "platform/scene/GameObject.h"
#include "weapons/Minigun.h"

namespace sf {

// As with the gun, the hit counts only while the minigun still aims at the ball this
// bullet reached: one that has turned to another ball must not hurt it from afar.
void MinigunBullet::Arrive() {
  if (GameObject* parent = Object().Parent())
    if (Minigun* m = parent->GetComponent<Minigun>(); m && m->target == currentTarget) m->DealDamage();
  GetScene().Destroy(Object());
}

}  // namespace sf
