#include "progression/LevelUpgrades.h"

namespace sf {

void LevelUpgrades::RefreshUpgrades() {}

}  // namespace sf
