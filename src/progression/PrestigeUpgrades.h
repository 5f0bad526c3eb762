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
  /// Start-up from a save: each upgrade's stored level. Least form until the shop
  /// exists: the level only, no effect.
  void SetUpgrade1(int32_t level) { upgradeLevels[0] = level; }
  void SetUpgrade2(int32_t level) { upgradeLevels[1] = level; }
  void SetUpgrade3(int32_t level) { upgradeLevels[2] = level; }
  void SetUpgrade4(int32_t level) { upgradeLevels[3] = level; }
  void SetUpgrade5(int32_t level) { upgradeLevels[4] = level; }
  void SetUpgrade6(int32_t level) { upgradeLevels[5] = level; }
  void SetUpgrade7(int32_t level) { upgradeLevels[6] = level; }
  /// The level of upgrade `id` (0 to 6); 0 for any other id.
  int32_t GetUpgradeLevel(int32_t id) const {
    return id >= 0 && id < kUpgradeCount ? upgradeLevels[size_t(id)] : 0;
  }
};

}  // namespace sf
