#pragma once
#include <cstdint>

#include "platform/base/Math.h"
#include "platform/scene/Handle.h"
#include "weapons/CourseBounds.h"
#include "weapons/Weapon.h"

namespace sf {

class GameObject;

/// What every kind that fires projectiles shares beyond the radius list (the gun, the
/// minigun, the cannon, the sniper, the shotgun, the spikes and the grenades): the
/// first-targetable aim every fixed step, one shot while not reloading, the reload
/// wait, the barrel that turns to the target (with the kick and muzzle flash of the
/// kinds that call Kick) and the course its projectiles must stay in.
///
/// Each fixed step: the first targetable ball of `ballsInRadius` (passing over listed
/// objects with the weapon's own tag, for the kinds that say so) replaces `target`;
/// with none, the target is kept for the checks that follow. A target that is gone
/// ends the step; one that is no longer targetable or listed is dropped. Otherwise the
/// weapon fires when not reloading: at most one shot a step.
class ProjectileWeapon : public Weapon {
 public:
  bool isReloading = false;
  ObjectHandle target;

  void FixedUpdate(float dt) override;

  /// One hit on the given ball, called by the kind's projectiles with the ball they
  /// reached or touched. Hits do not test targetability.
  virtual void DealDamage(GameObject& ball) = 0;
  /// The reload wait that ends every shot: the weapon is reloading for the kind's
  /// reload value minus its speed bonus, fixed when the wait begins; at its end it is
  /// ready. A wait of zero or less ends on the next fixed step.
  void Reload();
  /// The area this weapon's projectiles may fly in (known from Start on).
  const CourseBounds& Course() const { return course_; }

 protected:
  ProjectileWeapon() = default;
  ProjectileWeapon(const ProjectileWeapon& o)
      : Weapon(o), isReloading(o.isReloading), target(o.target), barrelRest_(o.barrelRest_) {}

  /// StartWeapon, the barrel parts and the course; the first thing a kind's Start does.
  void StartProjectileWeapon();
  /// The kind's own shot at the target, ending with Reload.
  virtual void Fire(GameObject& ball) = 0;
  /// Seconds of the next reload wait.
  virtual float ReloadWait() const = 0;
  /// True for the kinds whose target scan passes over listed objects that carry the
  /// weapon's own tag.
  virtual bool SkipsOwnTag() const { return false; }

  /// Clones a projectile template at the weapon's position as its child, turned by
  /// `rotation` degrees; null when the template is missing.
  GameObject* Spawn(ObjectHandle projectileTemplate, float rotation = 0);
  /// Spawn turned so that the projectile's up axis points at the target; null without
  /// a target.
  GameObject* SpawnTowardsTarget(ObjectHandle projectileTemplate);
  /// Spawn of a homing bullet aimed at the ball.
  GameObject* SpawnHoming(ObjectHandle bulletTemplate, GameObject& ball);
  /// The direction from the weapon to the ball in degrees (0 = up, counter-clockwise).
  float AimAngle(const GameObject& ball) const;
  /// One hit of d hit points and its report with the kind's WeaponId.
  void Hit(GameObject& ball, float d, int32_t weaponId) const;
  /// The barrel kicks back and its muzzle flash shows for a moment.
  void Kick();
  /// The world rotation that points the barrel's up axis from `from` to `to` (never
  /// equal), in degrees.
  virtual float BarrelAngle(Vec2 from, Vec2 to) const;

 private:
  void ChooseTarget();
  void AnimateBarrel(const GameObject* ball);

  /// The optional "Barrel" child, which turns to the target, and its "Flash" child.
  ObjectHandle barrel_, flash_;
  Vec3 barrelRest_;
  int kickSteps_ = 0;
  CourseBounds course_;
};

}  // namespace sf
