#pragma once
#include <vector>

#include "platform/scene/Handle.h"
#include "weapons/WeaponPart.h"

namespace sf {

class GameObject;

/// A weapon served by a radius trigger: the child "BallCheck" (a circle trigger with
/// BallDetection) keeps `ballsInRadius`, and the child "Radius" shows the reach.
///
/// The list changes only through the trigger's enter and leave reports; a ball
/// removed while inside counts as leaving (the engine reports it). No kind prunes the
/// list by itself, so an entry may name a ball that is already gone: resolve before use.
class Weapon : public WeaponPart {
 public:
  /// The balls inside the radius, in the order they entered; a ball that entered twice
  /// without leaving stands in it twice.
  std::vector<ObjectHandle> ballsInRadius;

  void AddBallInRadius(GameObject& ball);
  /// Removes the first occurrence; nothing if the ball is not listed.
  void RemoveBallFromRadius(GameObject& ball);
  bool InRadius(ObjectHandle ball) const;
  /// The first live, targetable ball in list order, or null.
  GameObject* FirstTargetable() const;

 protected:
  /// Room for this many entries is kept, so that a step never allocates.
  static constexpr size_t kListReserve = 64;

  Weapon() = default;
  Weapon(const Weapon& o) : WeaponPart(o), ballsInRadius(o.ballsInRadius) {}
  /// FindServices, and room in the radius list.
  void StartWeapon();
  /// Sets the trigger radius of "BallCheck" to r and the scale of "Radius" to (r, r, 1).
  void ApplyRadius(float r);
};

}  // namespace sf
