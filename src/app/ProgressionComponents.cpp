/*
 * Gives the registry the weapon, level, upgrade and prestige component types, one template call
 * each. WeaponSystem and LevelSystem go through RegisterOnePerScene, the rest through plain
 * Register.
 */
#include "app/ProgressionComponents.h"

#include "progression/ButtonGraphics.h"
#include "progression/InteractWeapons.h"
#include "progression/LevelSystem.h"
#include "progression/LevelUpgrades.h"
#include "progression/PrestigeSystem.h"
#include "progression/PrestigeUpgrades.h"
#include "progression/PurchaseHighlight.h"
#include "progression/UpgradeSystem.h"
#include "progression/WeaponSelection.h"
#include "progression/WeaponSystem.h"
#include "progression/WeaponUpgrades.h"

namespace sf {

void RegisterProgressionComponents(ComponentRegistry& registry) {
  registry.Register<WeaponUpgrades>();
  // Start options and the tap player look this type or LevelSystem up by taking the first one they
  // meet in the scene, so they would not notice a second.
  registry.RegisterOnePerScene<WeaponSystem>();
  registry.Register<InteractWeapons>();
  registry.Register<WeaponSelection>();
  registry.Register<ButtonGraphics>();
  registry.Register<UpgradeSystem>();
  registry.RegisterOnePerScene<LevelSystem>();
  registry.Register<LevelUpgrades>();
  registry.Register<PrestigeSystem>();
  registry.Register<PrestigeUpgrades>();
  registry.Register<PurchaseHighlight>();
}

}  // namespace sf
