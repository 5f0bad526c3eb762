#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Handle.h"
#include "weapons/ProjectileWeapon.h"
#include "weapons/TrackValue.h"

namespace sf {

/// The cannon: fires one straight cannon ball towards its target, which flies on
/// through every ball in its path and hits each once.
///
/// Upgrade tracks (their steps are the catalogue's): 1 damage, 2 range (trigger and
/// display), 3 speed (off the reload wait).
class Cannon : public ComponentBase<Cannon, ProjectileWeapon> {
 public:
  static constexpr std::string_view kTypeName = "Cannon";
  static constexpr int32_t kWeaponId = 5;

  TrackValue damageIncrease{TrackStep(kWeaponId, 0)};
  TrackValue rangeIncrease{TrackStep(kWeaponId, 1)};
  TrackValue speedIncrease{TrackStep(kWeaponId, 2)};
  /// The cannon ball fired last; nothing reads it.
  ObjectHandle currentBullet;
  /// The cannon ball template (scene data).
  ObjectHandle bullet;

  void Load(FieldReader& f) override;
  void Start() override;

  /// One cannon ball towards the target, turned so that its up axis points at it.
  void Shoot();
  /// One hit of cannonDamage + damageIncrease on the ball.
  void DealDamage(GameObject& damagedBall) override;

  void UpgradeDPS();
  void SetDPS(int32_t level);
  void UpgradeRange();
  void SetRange(int32_t level);
  void UpgradeSpeed();
  void SetSpeed(int32_t level);

 protected:
  void Fire(GameObject&) override { Shoot(); }
  float ReloadWait() const override;
  bool SkipsOwnTag() const override { return true; }

 private:
  void ApplyRange();
};

}  // namespace sf
