#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/ComponentRef.h"
#include "platform/scene/Handle.h"
#include "weapons/TrackValue.h"
#include "weapons/WeaponPart.h"

namespace sf {

class CapsuleCollider;
class ParticleSystem;

/// A flamethrower's flame, on its child "Flame" with a capsule trigger and the flame's
/// particle effect. While firing it turns its up axis to its target and burns every
/// body inside its capsule each fixed step, without asking whether the body is
/// targetable: what is in the flame burns, below the floor too.
///
/// Shape, in the flame's own frame: capsule size (1 + areaIncrease, 2 + rangeIncrease)
/// at offset (0, 0.5 + 0.5 x rangeIncrease); particle lifetime 0.3 + 0.3 x rangeIncrease.
///
/// Upgrade tracks (all read at the flamethrower's WeaponId, their steps the catalogue's):
/// 1 damage rate, 2 length, 3 width.
class Flames : public ComponentBase<Flames, WeaponPart> {
 public:
  static constexpr std::string_view kTypeName = "Flames";
  static constexpr int32_t kWeaponId = 3;

  bool isFiring = false;
  TrackValue DPSIncrease{TrackStep(kWeaponId, 0)};
  TrackValue rangeIncrease{TrackStep(kWeaponId, 1)};
  TrackValue areaIncrease{TrackStep(kWeaponId, 2)};
  ObjectHandle currentTarget;
  /// Every body inside the capsule, in the order it entered (no layer test).
  std::vector<ObjectHandle> ballsInRadius;

  void Start() override;
  void FixedUpdate(float dt) override;
  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerExit(GameObject& other) override;

  void StartFiring(GameObject& target);
  void StopFiring();
  bool GetStatus() const { return isFiring; }

  void UpgradeDPS();
  void SetDPS(int32_t level);
  void UpgradeRange();
  void SetRange(int32_t level);
  /// Width operations change only the capsule's size.
  void UpgradeArea();
  void SetArea(int32_t level);

 private:
  void TurnToTarget();
  void Burn();
  void Reshape();
  void ResizeArea();
  CapsuleCollider* Capsule() const;
  ParticleSystem* Effect() const;
  mutable ComponentRef<CapsuleCollider> capsule_;
  mutable ComponentRef<ParticleSystem> effect_;
};

}  // namespace sf
