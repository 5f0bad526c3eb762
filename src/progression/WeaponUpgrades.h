#pragma once
#include <array>
#include <cstdint>

#include "core/Catalogue.h"
#include "platform/Component.h"

namespace sf {

struct GameSettings;

/// The three upgrade tracks of every weapon kind and the damage each kind has dealt.
/// Lives on the "UISystem" object, where the weapons find it.
class WeaponUpgrades : public ComponentBase<WeaponUpgrades> {
 public:
  static constexpr std::string_view kTypeName = "WeaponUpgrades";

  std::array<int32_t, kWeaponCount> upgrade1Levels{};
  std::array<int32_t, kWeaponCount> upgrade2Levels{};
  std::array<int32_t, kWeaponCount> upgrade3Levels{};
  std::array<double, kWeaponCount> weaponDamages{};

  /// Hit report: adds `amount` to the kind's damage total.
  void IncreaseDamage(int32_t id, double amount);
  /// Re-enables or disables the buy buttons by the current money.
  void RefreshUpgrades();
};

}  // namespace sf
