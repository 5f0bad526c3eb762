#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Handle.h"
#include "weapons/Summoner.h"
#include "weapons/TrackValue.h"

namespace sf {

/// The dark magic: the summoner's loop with pentagrams. A pentagram (a top-level clone
/// of `pentagram`) is laid up to 1 unit off a random ball of the radius in x and in y,
/// then the weapon waits darkMagicSpawnTime seconds. Pentagrams drain the balls inside
/// them through the weapon at darkMagicDPS + damageIncrease. The radius keeps its
/// template size.
///
/// Upgrade tracks (their steps are the catalogue's): 1 damage rate; 2 pentagram life and
/// 3 pentagram size are read by each new pentagram.
class DarkMagic : public ComponentBase<DarkMagic, Summoner> {
 public:
  static constexpr std::string_view kTypeName = "DarkMagic";
  static constexpr int32_t kWeaponId = 9;

  TrackValue damageIncrease{TrackStep(kWeaponId, 0)};
  /// The pentagram laid last.
  ObjectHandle curPentagram;
  /// The pentagram template (scene data).
  ObjectHandle pentagram;

  void Load(FieldReader& f) override;
  void Start() override;

  void UpgradeDPS();
  void SetDPS(int32_t level);

 protected:
  ObjectHandle SummonTemplate() const override { return pentagram; }
  Vec3 SummonPosition(const GameObject& ball) override;
  void Summoned(GameObject& summon, GameObject& ball) override;
  float SpawnWait() const override;
  float DrainRate() const override;
  int32_t WeaponId() const override { return kWeaponId; }
};

}  // namespace sf
