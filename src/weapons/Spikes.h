#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Handle.h"
#include "weapons/ProjectileWeapon.h"
#include "weapons/TrackValue.h"

namespace sf {

/// The spikes: while a ball is targetable in the radius, fires a ring of
/// spikeCount + spikeIncrease spikes spaced evenly around the full circle, the first
/// pointing straight up; where the target is does not matter. Each spike flies for a
/// limited time and hits every ball it passes once.
///
/// Upgrade tracks (their steps are the catalogue's): 1 damage, 2 spikes, 3 speed (off the
/// reload wait).
class Spikes : public ComponentBase<Spikes, ProjectileWeapon> {
 public:
  static constexpr std::string_view kTypeName = "Spikes";
  static constexpr int32_t kWeaponId = 7;

  int32_t spikeCount = 0;
  TrackValue damageIncrease{TrackStep(kWeaponId, 0)};
  /// A whole number of spikes added by track 2.
  TrackValue spikeIncrease{TrackStep(kWeaponId, 1)};
  TrackValue speedIncrease{TrackStep(kWeaponId, 2)};
  /// The spike spawned last; nothing reads it.
  ObjectHandle curSpike;
  /// The spike template (scene data).
  ObjectHandle spike;

  void Load(FieldReader& f) override;
  void Start() override;

  /// A ring of spikes around the weapon.
  void Shoot();
  /// One hit of spikesDamage + damageIncrease on the ball.
  void DealDamage(GameObject& damagedBall) override;
  /// Spikes in the next volley.
  int32_t VolleySize() const { return spikeCount + int32_t(spikeIncrease); }

  void UpgradeDPS();
  void SetDPS(int32_t level);
  void UpgradeSpikes();
  void SetSpikes(int32_t level);
  void UpgradeSpeed();
  void SetSpeed(int32_t level);

 protected:
  void Fire(GameObject&) override { Shoot(); }
  float ReloadWait() const override;
  bool SkipsOwnTag() const override { return true; }
};

}  // namespace sf
