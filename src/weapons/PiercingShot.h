#pragma once
#include <vector>

#include "platform/scene/Handle.h"
#include "weapons/StraightShot.h"

namespace sf {

/// A straight shot that flies on through balls: each ball it touches is hit once,
/// through DealDamage of the weapon on its parent, and joins `damagedBalls`; a ball
/// already listed is passed over. Any number of balls along its path are hit, and a
/// ball can be hit by several shots.
class PiercingShot : public StraightShot {
 public:
  /// The balls this shot has hit, in the order it hit them.
  std::vector<ObjectHandle> damagedBalls;

 protected:
  using StraightShot::StraightShot;
  PiercingShot(const PiercingShot& o) : StraightShot(o), damagedBalls(o.damagedBalls) {}
  void HitBall(GameObject& ball) override;
};

}  // namespace sf
