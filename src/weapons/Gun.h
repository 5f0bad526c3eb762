#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Handle.h"
#include "weapons/TrackValue.h"
#include "weapons/Weapon.h"

namespace sf {

/// The gun: every fixed step it aims at the targetable ball that has been in its radius
/// longest and, when not reloading, fires one homing bullet at it. A bullet's hit counts
/// only if the gun still aims at its ball when it arrives.
///
/// Upgrade tracks (their steps are the catalogue's): 1 damage, 2 range, 3 speed (off the
/// reload wait). Upgrade operations add one step; Set operations rebuild
/// the value from a level.
class Gun : public ComponentBase<Gun, Weapon> {
 public:
  static constexpr std::string_view kTypeName = "Gun";
  static constexpr int32_t kWeaponId = 2;

  bool isReloading = false;
  TrackValue damageIncrease{TrackStep(kWeaponId, 0)};
  TrackValue rangeIncrease{TrackStep(kWeaponId, 1)};
  TrackValue speedIncrease{TrackStep(kWeaponId, 2)};
  /// The bullet fired last; nothing reads it.
  ObjectHandle currentBullet;
  ObjectHandle target;
  /// The bullet template (scene data).
  ObjectHandle bullet;

  void Load(FieldReader& f) override;
  void Start() override;
  void FixedUpdate(float dt) override;

  /// Fires one bullet at the ball and starts the reload.
  void Shoot(GameObject& ball);
  /// One hit on the current target, if it still exists; the full damage is reported.
  void DealDamage();
  /// The reload wait: gunReload - speedIncrease seconds of game time, fixed when the
  /// wait begins (an upgrade during it changes only later waits).
  void Reload();

  void UpgradeDPS();
  void SetDPS(int32_t level);
  void UpgradeRange();
  void SetRange(int32_t level);
  void UpgradeSpeed();
  void SetSpeed(int32_t level);

 private:
  void ChooseTarget();
  void ApplyRange();
  /// Turns the "Barrel" child, if there is one, towards the ball.
  void AimBarrel(const GameObject& ball);
  ObjectHandle barrel_;
};

}  // namespace sf
