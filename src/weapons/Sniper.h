#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Handle.h"
#include "weapons/ProjectileWeapon.h"
#include "weapons/TrackValue.h"

namespace sf {

/// The sniper: fires one fast straight bullet towards its target, which flies on
/// through every ball in its path and hits each once. A hit is critical with
/// probability `critChance`: it then takes and reports twice the damage. Its radius is
/// the template's own and never changes.
///
/// Upgrade tracks (their steps are the catalogue's): 1 damage, 2 speed (off the reload
/// wait), 3 critical chance.
class Sniper : public ComponentBase<Sniper, ProjectileWeapon> {
 public:
  static constexpr std::string_view kTypeName = "Sniper";
  static constexpr int32_t kWeaponId = 11;

  TrackValue damageIncrease{TrackStep(kWeaponId, 0)};
  TrackValue speedIncrease{TrackStep(kWeaponId, 1)};
  TrackValue critChance{TrackStep(kWeaponId, 2)};
  /// The bullet fired last; nothing reads it.
  ObjectHandle currentBullet;
  /// The bullet template (scene data).
  ObjectHandle bullet;

  void Load(FieldReader& f) override;
  void Start() override;

  /// One bullet towards the target, turned so that its up axis points at it.
  void Shoot();
  /// One hit of d = sniperDamage + damageIncrease on the ball; with a draw u from
  /// [0, 1] below critChance it is critical: 2d taken and reported.
  void DealDamage(GameObject& damagedBall) override;

  void UpgradeDPS();
  void SetDPS(int32_t level);
  void UpgradeSpeed();
  void SetSpeed(int32_t level);
  void UpgradeCrit();
  void SetCrit(int32_t level);

 protected:
  void Fire(GameObject&) override { Shoot(); }
  float ReloadWait() const override;
  bool SkipsOwnTag() const override { return true; }
};

}  // namespace sf
