#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "core/Catalogue.h"
#include "platform/scene/Component.h"

namespace sf {

/// The three upgrade tracks of every level. So far only the refresh that every change
/// of money calls; the tracks come with the level upgrade shop.
class LevelUpgrades : public ComponentBase<LevelUpgrades> {
 public:
  static constexpr std::string_view kTypeName = "LevelUpgrades";

  /// Levels of the three tracks, by LevelId.
  std::array<int32_t, kLevelCount> upgrade1Levels{};
  std::array<int32_t, kLevelCount> upgrade2Levels{};
  std::array<int32_t, kLevelCount> upgrade3Levels{};

  /// Re-enables or disables the buy buttons by the current money.
  void RefreshUpgrades();
  /// Every level's tracks back to level 0 (new game, prestige reset).
  void ResetUpgrades();
  /// The live level arrays (the save record holds them).
  std::array<int32_t, kLevelCount>& GetUpgrade1() { return upgrade1Levels; }
  std::array<int32_t, kLevelCount>& GetUpgrade2() { return upgrade2Levels; }
  std::array<int32_t, kLevelCount>& GetUpgrade3() { return upgrade3Levels; }
  /// Start-up from a save. Least form until the shop exists: the levels only.
  void SetUpgrade1(const std::array<int32_t, kLevelCount>& levels) { upgrade1Levels = levels; }
  void SetUpgrade2(const std::array<int32_t, kLevelCount>& levels) { upgrade2Levels = levels; }
  void SetUpgrade3(const std::array<int32_t, kLevelCount>& levels) { upgrade3Levels = levels; }
};

}  // namespace sf
