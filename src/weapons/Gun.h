#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Handle.h"
#include "weapons/ProjectileWeapon.h"
#include "weapons/TrackValue.h"

namespace sf {

/// The gun: every fixed step it aims at the targetable ball that has been in its radius
/// longest and, when not reloading, fires one homing bullet at it. A bullet's hit lands
/// on the gun's target when it arrives, if the gun has one. Its barrel turns to the
/// target but does not kick.
///
/// Upgrade tracks (their steps are the catalogue's): 1 damage, 2 range, 3 speed (off the
/// reload wait). Upgrade operations add one step; Set operations rebuild
/// the value from a level.
class Gun : public ComponentBase<Gun, ProjectileWeapon> {
 public:
  static constexpr std::string_view kTypeName = "Gun";
  static constexpr int32_t kWeaponId = 2;

  TrackValue damageIncrease{TrackStep(kWeaponId, 0)};
  TrackValue rangeIncrease{TrackStep(kWeaponId, 1)};
  TrackValue speedIncrease{TrackStep(kWeaponId, 2)};
  /// The bullet fired last; nothing reads it.
  ObjectHandle currentBullet;
  /// The bullet template (scene data).
  ObjectHandle bullet;

  void Load(FieldReader& f) override;
  void Start() override;

  /// Fires one bullet at the ball and starts the reload.
  void Shoot(GameObject& ball);
  /// One hit of gunDamage + damageIncrease on the given ball (a bullet's arrival gives
  /// the gun's target); the full damage is reported.
  void DealDamage(GameObject& ball) override;

  void UpgradeDPS();
  void SetDPS(int32_t level);
  void UpgradeRange();
  void SetRange(int32_t level);
  void UpgradeSpeed();
  void SetSpeed(int32_t level);

 protected:
  void Fire(GameObject& ball) override { Shoot(ball); }
  /// gunReload - speedIncrease seconds of game time, fixed when the wait begins (an
  /// upgrade during it changes only later waits).
  float ReloadWait() const override;
  /// The same direction as the other kinds' barrels, worked out from the x axis: the
  /// gun's barrel keeps the angles it has always been given (they differ in rounding,
  /// and below and left of the gun by a whole turn).
  float BarrelAngle(Vec2 from, Vec2 to) const override;

 private:
  void ApplyRange();
};

}  // namespace sf
