#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Handle.h"
#include "weapons/TrackValue.h"
#include "weapons/Weapon.h"

namespace sf {

/// The dark magic: each fixed step it picks a random ball of its radius, if it has no
/// live target, and when ready lays a pentagram (a top-level clone of `pentagram`) up to
/// 1 unit off the ball in x and in y, then waits darkMagicSpawnTime seconds. Pentagrams
/// drain the balls inside them through the weapon's DealDamage, so a damage level bought
/// meanwhile applies to them at once. The radius keeps its template size.
///
/// Upgrade tracks (their steps are the catalogue's): 1 damage rate; 2 pentagram life and
/// 3 pentagram size are read by each new pentagram.
class DarkMagic : public ComponentBase<DarkMagic, Weapon> {
 public:
  static constexpr std::string_view kTypeName = "DarkMagic";
  static constexpr int32_t kWeaponId = 9;

  bool canAttack = true;
  TrackValue damageIncrease{TrackStep(kWeaponId, 0)};
  /// The pentagram laid last.
  ObjectHandle curPentagram;
  ObjectHandle target;
  /// The pentagram template (scene data).
  ObjectHandle pentagram;

  void Load(FieldReader& f) override;
  void Start() override;
  void FixedUpdate(float dt) override;

  /// Lays a pentagram near the target.
  void Attack();
  /// One step of a pentagram's drain on one ball, with its hit report.
  void DealDamage(GameObject& ball);

  void UpgradeDPS();
  void SetDPS(int32_t level);
};

}  // namespace sf
