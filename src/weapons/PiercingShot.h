#pragma once
#include <string_view>
#include <vector>

#include "platform/scene/Handle.h"
#include "weapons/StraightShot.h"

namespace sf {

/// A straight shot that flies on through balls, the cannon's and the sniper's: each
/// ball it touches is hit once, through DealDamage of the weapon on its parent, and
/// joins `damagedBalls`; a ball already listed is passed over. Any number of balls
/// along its path are hit, and a ball can be hit by several shots.
class PiercingShot : public ComponentBase<PiercingShot, StraightShot> {
 public:
  static constexpr std::string_view kTypeName = "PiercingShot";

  /// The balls this shot has hit, in the order it hit them.
  std::vector<ObjectHandle> damagedBalls;

 protected:
  void HitBall(GameObject& ball) override;
};

}  // namespace sf
