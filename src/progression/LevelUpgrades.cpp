#include "progression/LevelUpgrades.h"

namespace sf {

void LevelUpgrades::RefreshUpgrades() {}

void LevelUpgrades::ResetUpgrades() {
  upgrade1Levels.fill(0);
  upgrade2Levels.fill(0);
  upgrade3Levels.fill(0);
}

}  // namespace sf
