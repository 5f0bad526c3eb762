#pragma once
#include <cstdint>

#include "core/GameSettings.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "weapons/ProjectileWeapon.h"
#include "weapons/TrackValue.h"

namespace sf {

/// The three tuning values of a shot turret kind, read from the settings.
struct ShotTurretTuning {
  float range = 0;
  float damage = 0;
  float reload = 0;
};

/// A projectile weapon that fires one projectile from its `bullet` template a shot
/// (the gun, the minigun and the cannon), each hit taking the kind's damage. The kind
/// (or HomingTurret) says how a shot leaves.
///
/// `Kind` supplies kTypeName, kWeaponId and `static ShotTurretTuning Tuning(const
/// GameSettings&)`.
///
/// Upgrade tracks (their steps are the catalogue's): 1 damage, 2 range (trigger and
/// display), 3 speed (off the reload wait). Upgrade operations add one step; Set
/// operations rebuild the value from a level.
///
/// The base is a template of its kind so that each kind's inherited track operations
/// belong to a class of its own: the weapon rows deduce the component type from the
/// member pointer (`&Gun::UpgradeDPS` names ShotTurret<Gun>), and that type matches
/// only that kind's component.
template <class Kind>
class ShotTurret : public ComponentBase<Kind, ProjectileWeapon> {
 public:
  TrackValue damageIncrease{TrackStep(Kind::kWeaponId, 0)};
  TrackValue rangeIncrease{TrackStep(Kind::kWeaponId, 1)};
  TrackValue speedIncrease{TrackStep(Kind::kWeaponId, 2)};
  /// The projectile fired last; nothing reads it.
  ObjectHandle currentBullet;
  /// The projectile template (scene data).
  ObjectHandle bullet;

  void Load(FieldReader& f) override { f.Ref("bullet", bullet); }

  void Start() override {
    this->StartProjectileWeapon();
    SetDPS(this->Level1(Kind::kWeaponId));
    rangeIncrease.Set(this->Level2(Kind::kWeaponId));
    SetSpeed(this->Level3(Kind::kWeaponId));
    ApplyRange();
  }

  /// One hit of the kind's damage + damageIncrease on the ball (for the homing kinds a
  /// bullet's arrival gives the weapon's target); the full damage is reported.
  void DealDamage(GameObject& ball) override {
    if (this->settings) this->Hit(ball, Kind::Tuning(*this->settings).damage + damageIncrease, Kind::kWeaponId);
  }

  void UpgradeDPS() { damageIncrease.Upgrade(); }
  void SetDPS(int32_t level) { damageIncrease.Set(level); }
  void UpgradeRange() { rangeIncrease.Upgrade(); ApplyRange(); }
  void SetRange(int32_t level) { rangeIncrease.Set(level); ApplyRange(); }
  void UpgradeSpeed() { speedIncrease.Upgrade(); }
  void SetSpeed(int32_t level) { speedIncrease.Set(level); }

 protected:
  /// The kind's reload - speedIncrease seconds of game time, fixed when the wait begins
  /// (an upgrade during it changes only later waits).
  float ReloadWait() const override { return Kind::Tuning(*this->settings).reload - speedIncrease; }

 private:
  void ApplyRange() {
    if (this->settings) this->ApplyRadius(Kind::Tuning(*this->settings).range + rangeIncrease);
  }
};

}  // namespace sf
