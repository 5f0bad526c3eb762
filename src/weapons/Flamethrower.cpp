#include "weapons/Flamethrower.h"

#include "core/Catalogue.h"
#include "core/GameSettings.h"
#include "platform/scene/GameObject.h"
#include "weapons/Flames.h"

namespace sf {

namespace {
constexpr float kRangeStep = 0.1f;
}  // namespace

void Flamethrower::Start() {
  StartWeapon();
  if (GameObject* f = Object().FindChild(names::kFlame)) {
    flameObject_ = f->Handle();
    flame_ = f->GetComponent<Flames>();
  }
  SetRange(Level2(kWeaponId));
}

Flames* Flamethrower::Flame() const { return GetScene().Get(flameObject_) ? flame_ : nullptr; }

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

void Flamethrower::UpgradeRange() {
  rangeIncrease += kRangeStep;
  ApplyRange();
}

void Flamethrower::SetRange(int32_t level) {
  rangeIncrease = float(level) * kRangeStep;
  ApplyRange();
}

void Flamethrower::ApplyRange() {
  if (settings) ApplyRadius(settings->flamethrowerRange + rangeIncrease);
}

}  // namespace sf
