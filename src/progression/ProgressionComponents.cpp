#include "progression/ProgressionComponents.h"

#include "progression/WeaponUpgrades.h"

namespace sf {

void RegisterProgressionComponents(ComponentRegistry& registry) {
  registry.Register<WeaponUpgrades>();
}

}  // namespace sf
