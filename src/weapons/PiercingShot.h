#pragma once
#include <string_view>
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Handle.h"
#include "weapons/StraightShot.h"

namespace sf {

/// A straight shot that flies on through balls, the cannon's and the sniper's: each
/// ball it touches is hit once, through DealDamage of the weapon on its parent, and
/// joins `damagedBalls`; a ball already listed is passed over. Any number of balls
/// along its path are hit, and a ball can be hit by several shots.
///
/// A fast shot with a small trigger would step over a small ball between two overlap
/// tests (the sniper's moves 0.3 a step with a 0.07 trigger): so each step the path it
/// has just flown, widened by its trigger's radius, is tested against the balls, and
/// those it crossed are hit in the order it met them. The trigger's own reports stay,
/// for a ball that rolls into the shot between two steps.
class PiercingShot : public ComponentBase<PiercingShot, StraightShot> {
 public:
  static constexpr std::string_view kTypeName = "PiercingShot";

  /// The balls this shot has hit, in the order it hit them.
  std::vector<ObjectHandle> damagedBalls;

  void Start() override;

 protected:
  void HitBall(GameObject& ball) override;
  void Moved(Vec2 from, Vec2 to) override;

 private:
  /// The shot's trigger, whose circle is swept along its path.
  ComponentRef<CircleCollider> trigger_;
};

}  // namespace sf
