#pragma once
#include <cstdint>

#include "platform/scene/Component.h"
#include "weapons/TrackValue.h"
#include "weapons/Weapon.h"

namespace sf {

/// A weapon that drains the balls in its radius at a boosted rate (the gas and the
/// saw): the damage rate, range and damage boost tracks and their operations.
///
/// Upgrade tracks (their steps are the catalogue's): 1 damage rate, 2 range, 3 damage
/// boost. Upgrade operations add one step; Set operations rebuild the value from a
/// level. A range change goes through the kind's ApplyRange.
///
/// The base is a template of its kind so that each kind's inherited track operations
/// belong to a class of its own: the weapon rows deduce the component type from the
/// member pointer, and that type matches only that kind's component.
template <class Kind>
class BoostedDrainWeapon : public ComponentBase<Kind, Weapon> {
 public:
  TrackValue DPSIncrease{TrackStep(Kind::kWeaponId, 0)};
  TrackValue rangeIncrease{TrackStep(Kind::kWeaponId, 1)};
  TrackValue damageBoost{TrackStep(Kind::kWeaponId, 2)};

  void UpgradeDPS() { DPSIncrease.Upgrade(); }
  void SetDPS(int32_t level) { DPSIncrease.Set(level); }
  void UpgradeRange() { rangeIncrease.Upgrade(); ApplyRange(); }
  void SetRange(int32_t level) { rangeIncrease.Set(level); ApplyRange(); }
  void UpgradeDamageBoost() { damageBoost.Upgrade(); }
  void SetDamageBoost(int32_t level) { damageBoost.Set(level); }

 protected:
  /// Sets the three tracks from the kind's levels and applies the range; the kind's
  /// Start calls it after StartWeapon and finding what ApplyRange needs.
  void StartTracks() {
    SetDPS(this->Level1(Kind::kWeaponId));
    rangeIncrease.Set(this->Level2(Kind::kWeaponId));
    SetDamageBoost(this->Level3(Kind::kWeaponId));
    ApplyRange();
  }
  /// Sizes the radius (and whatever of the kind follows it) to the range.
  virtual void ApplyRange() = 0;
};

}  // namespace sf
