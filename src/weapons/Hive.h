#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Handle.h"
#include "weapons/TrackValue.h"
#include "weapons/Weapon.h"

namespace sf {

/// The hive: each fixed step it picks a random ball of its radius, if it has no live
/// target, and when ready sends a bee after it, then waits hiveSpawnTime -
/// speedIncrease seconds. The bee (a top-level clone of `bee`) clings to its ball and
/// drains it through the hive's DealDamage, so a damage level bought while bees are out
/// applies to them at once. The radius keeps its template size.
///
/// Upgrade tracks (their steps are the catalogue's): 1 damage rate, 2 speed (off the
/// spawn wait), 3 bee life (read by each new bee).
class Hive : public ComponentBase<Hive, Weapon> {
 public:
  static constexpr std::string_view kTypeName = "Hive";
  static constexpr int32_t kWeaponId = 4;

  bool canAttack = true;
  TrackValue DPSIncrease{TrackStep(kWeaponId, 0)};
  TrackValue speedIncrease{TrackStep(kWeaponId, 1)};
  /// The bee launched last.
  ObjectHandle curBee;
  ObjectHandle target;
  /// The bee template (scene data).
  ObjectHandle bee;

  void Load(FieldReader& f) override;
  void Start() override;
  void FixedUpdate(float dt) override;

  /// Launches a bee at the target.
  void Attack();
  /// One step of a bee's drain on its ball, with its hit report.
  void DealDamage(GameObject& ball);

  void UpgradeDPS();
  void SetDPS(int32_t level);
  void UpgradeSpeed();
  void SetSpeed(int32_t level);
};

}  // namespace sf
