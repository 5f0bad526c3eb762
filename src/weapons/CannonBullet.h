#pragma once
#include <string_view>

#include "weapons/PiercingShot.h"

namespace sf {

/// A cannon ball: flies straight on at 0.08 world units per fixed step, hitting each
/// ball it passes once, until it leaves its course.
class CannonBullet : public ComponentBase<CannonBullet, PiercingShot> {
 public:
  static constexpr std::string_view kTypeName = "CannonBullet";
  static constexpr float kStepDistance = 0.08f;
  CannonBullet() : ComponentBase(kStepDistance) {}
};

}  // namespace sf
