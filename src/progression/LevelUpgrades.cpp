#include "progression/LevelUpgrades.h"

namespace sf {

void LevelUpgrades::RefreshUpgrades() {}

void LevelUpgrades::ResetUpgrades() {}

}  // namespace sf
