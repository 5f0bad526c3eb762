#pragma once
#include <cstdint>

#include "platform/base/Math.h"
#include "platform/scene/Handle.h"
#include "weapons/Weapon.h"

namespace sf {

class GameObject;

/// What the hive and the dark magic share: each fixed step the random pick of a target
/// from the radius list (if it has no live one), and when ready one summon at it: a
/// top-level clone of the kind's template, after which the target is dropped and the
/// weapon waits SpawnWait() seconds. A target picked during the wait is kept through
/// it and gets the next summon. The summons drain their balls through DealDamage, so a
/// damage level bought while they are out applies to them at once.
class Summoner : public Weapon {
 public:
  bool canAttack = true;
  ObjectHandle target;

  void FixedUpdate(float dt) override;

  /// Clones the summon template for the target (nothing without either).
  void Attack();
  /// One fixed step of a summon's drain on one ball: DrainRate() / 10000 off its scale,
  /// DrainRate() / 100 reported.
  void DealDamage(GameObject& ball);

 protected:
  Summoner() = default;
  Summoner(const Summoner& o) : Weapon(o), canAttack(o.canAttack), target(o.target) {}

  /// The summon template (scene data).
  virtual ObjectHandle SummonTemplate() const = 0;
  /// Where the summon for the ball appears.
  virtual Vec3 SummonPosition(const GameObject& ball) = 0;
  /// The summon has been cloned for the ball and linked back to this weapon: the kind
  /// keeps it and aims it.
  virtual void Summoned(GameObject& summon, GameObject& ball) = 0;
  /// Seconds between two summons, computed when the wait begins; tuning is known.
  virtual float SpawnWait() const = 0;
  /// Hit points a second of the drain, with the kind's damage level; tuning is known.
  virtual float DrainRate() const = 0;
  virtual int32_t WeaponId() const = 0;
};

}  // namespace sf
