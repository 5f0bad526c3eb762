#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Handle.h"
#include "weapons/ProjectileWeapon.h"
#include "weapons/TrackValue.h"

namespace sf {

/// The grenade launcher: throws one grenade at a point within one world unit of its
/// target; one second after landing the grenade hits every ball inside its blast.
///
/// Upgrade tracks (their steps are the catalogue's): 1 damage, 2 speed (off the reload
/// wait), 3 blast radius, which no placed launcher takes: each
/// grenade reads the level when it starts and keeps its radius.
class Grenades : public ComponentBase<Grenades, ProjectileWeapon> {
 public:
  static constexpr std::string_view kTypeName = "Grenades";
  static constexpr int32_t kWeaponId = 14;

  TrackValue damageIncrease{TrackStep(kWeaponId, 0)};
  TrackValue speedIncrease{TrackStep(kWeaponId, 1)};
  /// The grenade thrown last; nothing reads it.
  ObjectHandle currentGrenade;
  /// The grenade template (scene data).
  ObjectHandle grenade;

  void Load(FieldReader& f) override;
  void Start() override;

  /// Throws one grenade at the target.
  void Shoot();
  /// One hit of grenadesDamage + damageIncrease on the ball.
  void DealDamage(GameObject& damagedBall) override;
  /// The blast's picture: the particles of the child "Blast", if any, burst at the
  /// point (they live on after the grenade is gone).
  void ShowBlast(Vec2 at, float radius);

  void UpgradeDPS();
  void SetDPS(int32_t level);
  void UpgradeSpeed();
  void SetSpeed(int32_t level);

 protected:
  void Fire(GameObject&) override { Shoot(); }
  float ReloadWait() const override;
  bool SkipsOwnTag() const override { return true; }

 private:
  ObjectHandle blast_;
};

}  // namespace sf
