#include "weapons/Poisoned.h"

#include "core/Catalogue.h"
#include "core/GameSettings.h"
#include "platform/scene/GameObject.h"
#include "weapons/Affliction.h"

namespace sf {

void Poisoned::Start() {
  // The record given by the weapon wins over the engine's.
  const GameSettings* given = settings;
  FindServices();
  if (given) settings = given;
  if (!settings) {
    RunOut();  // nothing to drain with and no time to run out: never linger
    return;
  }
  damageIncrease = TrackStep(kWeaponId, 0) * float(Level1(kWeaponId));
  timeIncrease = TrackStep(kWeaponId, 1) * float(Level2(kWeaponId));
  damageBoost = TrackStep(kWeaponId, 2) * float(Level3(kWeaponId));
  poisonTime = settings->poisonTime + timeIncrease;
  curPoisonPS = affliction::CloneEffect(Object(), poisonPS);
}

void Poisoned::StartDecay() {
  isDecaying = true;
  poisonTime = (settings ? settings->poisonTime : 0.0f) + timeIncrease;
}

// The step in which the timer runs out still drains.
void Poisoned::FixedUpdate(float dt) {
  if (isDecaying) {
    poisonTime -= dt;
    if (affliction::TimeIsUp(poisonTime)) RunOut();
  }
  BoostedHit(Object(), settings->poisonDPS, damageIncrease, damageBoost, kWeaponId);
}

void Poisoned::RunOut() {
  GetScene().Destroy(curPoisonPS);
  Remove();
}

}  // namespace sf
