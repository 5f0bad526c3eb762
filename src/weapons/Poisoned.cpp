#include "weapons/Poisoned.h"

#include "core/Catalogue.h"
#include "core/GameSettings.h"

namespace sf {

// The first countdown already runs from the full time.
void Poisoned::TakeLevels() {
  damageIncrease = TrackStep(kWeaponId, 0) * float(Level1(kWeaponId));
  timeIncrease = TrackStep(kWeaponId, 1) * float(Level2(kWeaponId));
  damageBoost = TrackStep(kWeaponId, 2) * float(Level3(kWeaponId));
  timeLeft = FullTime();
}

float Poisoned::BaseTime() const { return settings->poisonTime; }
float Poisoned::BaseRate() const { return settings->poisonDPS; }

}  // namespace sf
