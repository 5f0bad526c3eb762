#pragma once
#include <cstdint>
#include <string_view>

#include "weapons/HomingTurret.h"

namespace sf {

/// The gun: the homing turret with the gun's tuning. Its barrel turns to the target
/// but does not kick.
class Gun : public HomingTurret<Gun> {
 public:
  static constexpr std::string_view kTypeName = "Gun";
  static constexpr int32_t kWeaponId = 2;
  static constexpr bool kKicksOnShot = false;

  static ShotTurretTuning Tuning(const GameSettings& s) { return {s.gunRange, s.gunDamage, s.gunReload}; }

 protected:
  /// The same direction as the other kinds' barrels, worked out from the x axis: the
  /// gun's barrel keeps the angles it has always been given (they differ in rounding,
  /// and below and left of the gun by a whole turn).
  float BarrelAngle(Vec2 from, Vec2 to) const override;
};

}  // namespace sf
