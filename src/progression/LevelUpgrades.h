#pragma once
#include <string_view>

#include "platform/scene/Component.h"

namespace sf {

/// The three upgrade tracks of every level. So far only the refresh that every change
/// of money calls; the tracks come with the level upgrade shop.
class LevelUpgrades : public ComponentBase<LevelUpgrades> {
 public:
  static constexpr std::string_view kTypeName = "LevelUpgrades";

  /// Re-enables or disables the buy buttons by the current money.
  void RefreshUpgrades();
  /// Every level's tracks back to level 0 (new game, prestige reset).
  void ResetUpgrades();
};

}  // namespace sf
