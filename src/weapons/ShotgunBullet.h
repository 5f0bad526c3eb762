#pragma once
#include <string_view>

#include "weapons/StraightShot.h"

namespace sf {

/// A shotgun pellet: flies straight at 0.1 world units per fixed step; the first ball
/// it touches is hit through the shotgun's DealDamage and the pellet is removed at
/// once. Other colliders do not stop it; a miss goes once it leaves its course.
class ShotgunBullet : public ComponentBase<ShotgunBullet, StraightShot> {
 public:
  static constexpr std::string_view kTypeName = "ShotgunBullet";
  static constexpr float kStepDistance = 0.1f;
  ShotgunBullet() : ComponentBase(kStepDistance) {}

 protected:
  void HitBall(GameObject& ball) override;
};

}  // namespace sf
