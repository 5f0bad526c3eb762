#include "weapons/Poisoned.h"

#include "core/GameSettings.h"

namespace sf {

// The first countdown already runs from the full time.
void Poisoned::TakeLevels() {
  damageIncrease = float(Level1(kWeaponId));
  timeIncrease = 0.5f * float(Level2(kWeaponId));
  damageBoost = float(Level3(kWeaponId));
  timeLeft = FullTime();
}

float Poisoned::BaseTime() const { return settings->poisonTime; }
float Poisoned::BaseRate() const { return settings->poisonDPS; }

}  // namespace sf
