#include "progression/PrestigeSystem.h"

#include <algorithm>
#include <cmath>

namespace sf {

void PrestigeSystem::AddTotalEarnings(double amount) {
  totalEarnings += amount;
  prestigePointsGain = std::max(0.0, std::floor(totalEarnings / 1000) - prestigePointsTotal);
}

}  // namespace sf
