#pragma once
#include "platform/base/Math.h"

namespace sf {

class GameObject;

/// The stretch of the world a weapon's projectiles may fly in: the course the weapon
/// stands on, grown by a margin. A shot that leaves it can no longer reach a ball of
/// its course (and must not reach one of the next course), so it is removed.
struct CourseBounds {
  /// How far past the course's edge a projectile may fly before it goes.
  static constexpr float kMargin = 1.0f;
  /// Used where the weapon stands on no course: this far around the weapon.
  static constexpr float kFallbackReach = 20.0f;

  Vec2 min, max;

  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }

  /// The course of `object`: the area of the "Backdrop" picture of its nearest
  /// ancestor that has one (every course draws its backdrop over its whole area),
  /// grown by kMargin; without one, a square of kFallbackReach around the object.
  static CourseBounds Of(const GameObject& object);
};

}  // namespace sf
