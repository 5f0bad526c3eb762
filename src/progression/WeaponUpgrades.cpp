#include "progression/WeaponUpgrades.h"

namespace sf {

void WeaponUpgrades::IncreaseDamage(int32_t id, double amount) {
  if (id < 0 || id >= kWeaponCount) return;
  weaponDamages[id] += amount;
}

void WeaponUpgrades::RefreshUpgrades() {}

}  // namespace sf
