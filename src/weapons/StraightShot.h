#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "weapons/CourseBounds.h"

namespace sf {

class GameObject;
class ProjectileWeapon;

/// A projectile that flies straight along its own up axis a fixed distance every fixed
/// step (whatever the step's length), a child of the weapon that fired it. Balls that
/// its trigger touches go to HitBall; other colliders are ignored.
///
/// The level's fail trigger never sees a projectile (a kinematic trigger meets only
/// moving bodies), so a shot that leaves its weapon's course is removed here: without
/// that, every miss would fly on for ever and the world would fill with them.
class StraightShot : public Component {
 public:
  void Start() override;
  void FixedUpdate(float dt) override;
  void OnTriggerEnter(GameObject& other) override;

  float StepDistance() const { return stepDistance_; }

 protected:
  explicit StraightShot(float stepDistance) : stepDistance_(stepDistance) {}
  StraightShot(const StraightShot& o) : Component(o), stepDistance_(o.stepDistance_) {}

  /// A ball touched the projectile's trigger.
  virtual void HitBall(GameObject& ball) = 0;
  /// The weapon on the parent, found at start; null once it is gone.
  ProjectileWeapon* Shooter() const { return shooter_.Get(); }

 private:
  float stepDistance_;
  int ballLayer_ = -1;
  CourseBounds course_;
  ComponentRef<ProjectileWeapon> shooter_;
};

}  // namespace sf
