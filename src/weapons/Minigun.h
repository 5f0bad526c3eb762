#pragma once
#include <cstdint>
#include <string_view>

#include "weapons/HomingTurret.h"

namespace sf {

/// The minigun: the homing turret with the minigun's tuning; its barrel kicks back
/// after every shot.
class Minigun : public HomingTurret<Minigun> {
 public:
  static constexpr std::string_view kTypeName = "Minigun";
  static constexpr int32_t kWeaponId = 16;
  static constexpr bool kKicksOnShot = true;

  static ShotTurretTuning Tuning(const GameSettings& s) {
    return {s.minigunRange, s.minigunDamage, s.minigunReload};
  }
};

}  // namespace sf
