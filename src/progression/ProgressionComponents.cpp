/*
 * Enters five progression component types in the registry it is given; it creates no component
 * itself, and another type would need its own Register call here.
 */
#include "progression/ProgressionComponents.h"

#include "progression/LevelUpgrades.h"
#include "progression/PrestigeSystem.h"
#include "progression/UpgradeSystem.h"
#include "progression/WeaponSystem.h"
#include "progression/WeaponUpgrades.h"

namespace sf {

void RegisterProgressionComponents(ComponentRegistry& registry) {
  registry.Register<WeaponUpgrades>();
  registry.Register<WeaponSystem>();
  registry.Register<UpgradeSystem>();
  registry.Register<LevelUpgrades>();
  registry.Register<PrestigeSystem>();
}

}  // namespace sf
