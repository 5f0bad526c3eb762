#pragma once
#include <cstdint>
#include <string_view>

#include "weapons/ShotTurret.h"

namespace sf {

/// The cannon: the shot turret with the cannon's tuning. It fires one straight cannon
/// ball towards its target, which flies on through every ball in its path and hits
/// each once.
class Cannon : public ShotTurret<Cannon> {
 public:
  static constexpr std::string_view kTypeName = "Cannon";
  static constexpr int32_t kWeaponId = 5;

  static ShotTurretTuning Tuning(const GameSettings& s) { return {s.cannonRange, s.cannonDamage, s.cannonReload}; }

  /// One cannon ball towards the target, turned so that its up axis points at it.
  void Shoot();

 protected:
  void Fire(GameObject&) override { Shoot(); }
  bool SkipsOwnTag() const override { return true; }
};

}  // namespace sf
