#include "weapons/Flamethrower.h"

#include "core/Catalogue.h"
#include "core/GameSettings.h"
#include "platform/scene/GameObject.h"
#include "weapons/Flames.h"

namespace sf {

void Flamethrower::Start() {
  StartWeapon();
  flame_ = ComponentRef<Flames>::On(Object().FindChild(names::kFlame));
  SetRange(Level2(kWeaponId));
}

Flames* Flamethrower::Flame() const { return flame_.Get(); }

// The flame may turn and burn one step before or after the target changes here: the
// two components run in no fixed order.
void Flamethrower::FixedUpdate(float) {
  if (!settings) return;
  if (GameObject* first = FirstTargetable()) target = first->Handle();
  Flames* flame = Flame();
  if (GameObject* ball = GetScene().Get(target)) {
    if (flame) flame->StartFiring(*ball);
    if (!IsTargetable(*ball) || !InRadius(target)) {
      target = {};
      if (flame) flame->StopFiring();
    }
  } else if (flame && flame->GetStatus()) {
    flame->StopFiring();
  }
}

void Flamethrower::UpgradeRange() { rangeIncrease.Upgrade(); ApplyRange(); }

void Flamethrower::SetRange(int32_t level) { rangeIncrease.Set(level); ApplyRange(); }

void Flamethrower::ApplyRange() {
  if (settings) ApplyRadius(settings->flamethrowerRange + rangeIncrease);
}

}  // namespace sf
