#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/scene/Component.h"

namespace sf {

/// The seven permanent upgrades that prestige points buy. So far only their levels,
/// which the weapon selection reads (upgrade 1 unlocks one more weapon kind per
/// level); the shop, its prices and its effects come with the prestige upgrades.
class PrestigeUpgrades : public ComponentBase<PrestigeUpgrades> {
 public:
  static constexpr std::string_view kTypeName = "PrestigeUpgrades";
  static constexpr int kUpgradeCount = 7;

  /// Levels by upgrade id (0 is upgrade 1); 0 at a new game.
  std::array<int32_t, kUpgradeCount> upgradeLevels{};

  /// New game: every upgrade at level 0.
  void InitializeValues() { upgradeLevels.fill(0); }
  /// The level of upgrade `id` (0 to 6); 0 for any other id.
  int32_t GetUpgradeLevel(int32_t id) const {
    return id >= 0 && id < kUpgradeCount ? upgradeLevels[size_t(id)] : 0;
  }
};

}  // namespace sf
