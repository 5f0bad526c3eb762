#pragma once
#include <string_view>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "weapons/CourseBounds.h"

namespace sf {

class GameObject;
class ProjectileWeapon;

/// A projectile that flies straight along its own up axis `stepDistance` world units
/// every fixed step (whatever the step's length; scene data), a child of the weapon
/// that fired it: the shotgun's pellet. The first ball its trigger touches is hit
/// through DealDamage of the weapon on its parent and the shot is removed at once;
/// other colliders are ignored and it flies on. PiercingShot flies on through balls.
///
/// The level's fail trigger never sees a projectile (a kinematic trigger meets only
/// moving bodies), so a shot that leaves its weapon's course is removed here: without
/// that, every miss would fly on for ever and the world would fill with them.
class StraightShot : public ComponentBase<StraightShot> {
 public:
  static constexpr std::string_view kTypeName = "StraightShot";

  void Load(FieldReader& f) override;
  void Start() override;
  void FixedUpdate(float dt) override;
  void OnTriggerEnter(GameObject& other) override;

  float StepDistance() const { return stepDistance_; }

 protected:
  /// A ball touched the projectile's trigger.
  virtual void HitBall(GameObject& ball);
  /// The shot has just moved from `from` to `to` in this fixed step.
  virtual void Moved(Vec2 from, Vec2 to) { (void)from, (void)to; }
  /// The ball layer, or -1 when the scene has none.
  int BallLayer() const { return ballLayer_; }
  /// The weapon on the parent, found at start; null once it is gone.
  ProjectileWeapon* Shooter() const { return shooter_.Get(); }

 private:
  float stepDistance_ = 0;
  int ballLayer_ = -1;
  CourseBounds course_;
  ComponentRef<ProjectileWeapon> shooter_;
};

}  // namespace sf
