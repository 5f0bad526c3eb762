#pragma once
#include <string_view>

#include "weapons/PiercingShot.h"

namespace sf {

/// A sniper bullet: flies straight on at 0.3 world units per fixed step, hitting each
/// ball it passes once, until it leaves its course.
class SniperBullet : public ComponentBase<SniperBullet, PiercingShot> {
 public:
  static constexpr std::string_view kTypeName = "SniperBullet";
  static constexpr float kStepDistance = 0.3f;
  SniperBullet() : ComponentBase(kStepDistance) {}
};

}  // namespace sf
