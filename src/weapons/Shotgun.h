#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Handle.h"
#include "weapons/ProjectileWeapon.h"
#include "weapons/TrackValue.h"

namespace sf {

/// The shotgun: fires a fan of `bulletCount` pellets at its target, 15 degrees apart;
/// pellet i of n leaves at (i - n div 2) x 15 degrees from the aim (n = 4: -30, -15, 0,
/// 15). Each pellet hits the first ball it touches and is gone.
///
/// Upgrade tracks (their steps are the catalogue's): 1 damage, 2 speed (off the reload
/// wait), 3 pellets (one a level: bulletCount = shotgunBulletCount + bulletIncrease).
class Shotgun : public ComponentBase<Shotgun, ProjectileWeapon> {
 public:
  static constexpr std::string_view kTypeName = "Shotgun";
  static constexpr int32_t kWeaponId = 13;
  /// Degrees between neighbouring pellets of a fan.
  static constexpr float kFanStep = 15.0f;

  int32_t bulletCount = 0;
  int32_t bulletIncrease = 0;
  TrackValue damageIncrease{TrackStep(kWeaponId, 0)};
  TrackValue speedIncrease{TrackStep(kWeaponId, 1)};
  /// The pellet spawned last.
  ObjectHandle currentBullet;
  /// The pellet template (scene data).
  ObjectHandle bullet;

  void Load(FieldReader& f) override;
  void Start() override;

  /// A fan of bulletCount pellets towards the target.
  void Shoot();
  /// One hit of shotgunDamage + damageIncrease on the ball.
  void DealDamage(GameObject& target) override;
  /// The angle of pellet i of a fan of n from the aim direction, in degrees.
  static float FanAngle(int32_t i, int32_t n) { return float(i - n / 2) * kFanStep; }

  void UpgradeDPS();
  void SetDPS(int32_t level);
  void UpgradeSpeed();
  void SetSpeed(int32_t level);
  void UpgradeBullets();
  void SetBullets(int32_t level);

 protected:
  void Fire(GameObject&) override { Shoot(); }
  float ReloadWait() const override;

 private:
  void CountBullets();
};

}  // namespace sf
