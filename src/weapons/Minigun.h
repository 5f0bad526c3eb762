#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Handle.h"
#include "weapons/ProjectileWeapon.h"
#include "weapons/TrackValue.h"

namespace sf {

/// The minigun: the gun's rule with its own tuning. Every fixed step it aims at the
/// targetable ball that has been in its radius longest and, when not reloading, fires
/// one homing bullet at it; a bullet's hit lands on the minigun's target at arrival.
///
/// Upgrade tracks (their steps are the catalogue's): 1 damage, 2 range (trigger and
/// display), 3 speed (off the reload wait).
class Minigun : public ComponentBase<Minigun, ProjectileWeapon> {
 public:
  static constexpr std::string_view kTypeName = "Minigun";
  static constexpr int32_t kWeaponId = 16;

  TrackValue damageIncrease{TrackStep(kWeaponId, 0)};
  TrackValue rangeIncrease{TrackStep(kWeaponId, 1)};
  TrackValue speedIncrease{TrackStep(kWeaponId, 2)};
  /// The bullet fired last; nothing reads it.
  ObjectHandle currentBullet;
  /// The bullet template (scene data).
  ObjectHandle bullet;

  void Load(FieldReader& f) override;
  void Start() override;

  /// Fires one homing bullet at the ball and starts the reload.
  void Shoot(GameObject& ball);
  /// One hit of minigunDamage + damageIncrease on the given ball (a bullet's arrival
  /// gives the minigun's target).
  void DealDamage(GameObject& ball) override;

  void UpgradeDPS();
  void SetDPS(int32_t level);
  void UpgradeRange();
  void SetRange(int32_t level);
  void UpgradeSpeed();
  void SetSpeed(int32_t level);

 protected:
  void Fire(GameObject& ball) override { Shoot(ball); }
  float ReloadWait() const override;

 private:
  void ApplyRange();
};

}  // namespace sf
