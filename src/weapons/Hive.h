#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Handle.h"
#include "weapons/Summoner.h"
#include "weapons/TrackValue.h"

namespace sf {

/// The hive: the summoner's loop with bees. A bee (a top-level clone of `bee` at the
/// hive) is sent after a random ball of the radius, then the hive waits hiveSpawnTime -
/// speedIncrease seconds. The bee clings to its ball and drains it through the hive at
/// hiveDPS + DPSIncrease. The radius keeps its template size.
///
/// Upgrade tracks (their steps are the catalogue's): 1 damage rate, 2 speed (off the
/// spawn wait), 3 bee life (read by each new bee).
class Hive : public ComponentBase<Hive, Summoner> {
 public:
  static constexpr std::string_view kTypeName = "Hive";
  static constexpr int32_t kWeaponId = 4;

  TrackValue DPSIncrease{TrackStep(kWeaponId, 0)};
  TrackValue speedIncrease{TrackStep(kWeaponId, 1)};
  /// The bee launched last.
  ObjectHandle curBee;
  /// The bee template (scene data).
  ObjectHandle bee;

  void Load(FieldReader& f) override;
  void Start() override;

  void UpgradeDPS();
  void SetDPS(int32_t level);
  void UpgradeSpeed();
  void SetSpeed(int32_t level);

 protected:
  ObjectHandle SummonTemplate() const override { return bee; }
  Vec3 SummonPosition(const GameObject& ball) override;
  void Summoned(GameObject& summon, GameObject& ball) override;
  float SpawnWait() const override;
  float DrainRate() const override;
  int32_t WeaponId() const override { return kWeaponId; }
};

}  // namespace sf
