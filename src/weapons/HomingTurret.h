#pragma once
#include <cstdint>

#include "core/GameSettings.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "weapons/ProjectileWeapon.h"
#include "weapons/TrackValue.h"

namespace sf {

/// The three tuning values of a homing turret kind, read from the settings.
struct HomingTurretTuning {
  float range = 0;
  float damage = 0;
  float reload = 0;
};

/// A turret that fires one homing bullet at its target whenever it is not reloading
/// (the gun and the minigun). Every fixed step it aims at the targetable ball that has
/// been in its radius longest; a bullet's hit lands on the turret's target when it
/// arrives, if it has one.
///
/// `Kind` supplies kTypeName, kWeaponId, `static HomingTurretTuning Tuning(const
/// GameSettings&)` and kKicksOnShot (whether its barrel kicks after each shot).
///
/// Upgrade tracks (their steps are the catalogue's): 1 damage, 2 range (trigger and
/// display), 3 speed (off the reload wait). Upgrade operations add one step; Set
/// operations rebuild the value from a level.
///
/// The base is a template of its kind so that each kind's inherited track operations
/// belong to a class of its own: the weapon rows deduce the component type from the
/// member pointer (`&Gun::UpgradeDPS` names HomingTurret<Gun>), and that type matches
/// only that kind's component.
template <class Kind>
class HomingTurret : public ComponentBase<Kind, ProjectileWeapon> {
 public:
  TrackValue damageIncrease{TrackStep(Kind::kWeaponId, 0)};
  TrackValue rangeIncrease{TrackStep(Kind::kWeaponId, 1)};
  TrackValue speedIncrease{TrackStep(Kind::kWeaponId, 2)};
  /// The bullet fired last; nothing reads it.
  ObjectHandle currentBullet;
  /// The bullet template (scene data).
  ObjectHandle bullet;

  void Load(FieldReader& f) override { f.Ref("bullet", bullet); }

  void Start() override {
    this->StartProjectileWeapon();
    SetDPS(this->Level1(Kind::kWeaponId));
    rangeIncrease.Set(this->Level2(Kind::kWeaponId));
    SetSpeed(this->Level3(Kind::kWeaponId));
    ApplyRange();
  }

  /// Fires one homing bullet at the ball, kicks the barrel for the kinds that kick,
  /// and starts the reload.
  void Shoot(GameObject& ball) {
    if (GameObject* shot = this->SpawnHoming(bullet, ball)) currentBullet = shot->Handle();
    if constexpr (Kind::kKicksOnShot) this->Kick();
    this->Reload();
  }

  /// One hit of the kind's damage + damageIncrease on the given ball (a bullet's
  /// arrival gives the turret's target); the full damage is reported.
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
  void Fire(GameObject& ball) override { Shoot(ball); }
  /// The kind's reload - speedIncrease seconds of game time, fixed when the wait begins
  /// (an upgrade during it changes only later waits).
  float ReloadWait() const override { return Kind::Tuning(*this->settings).reload - speedIncrease; }

 private:
  void ApplyRange() {
    if (this->settings) this->ApplyRadius(Kind::Tuning(*this->settings).range + rangeIncrease);
  }
};

}  // namespace sf
