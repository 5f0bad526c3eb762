/*
 * Turns the gun-to-target direction into degrees: up is 0, right -90.
 */
#include "weapons/Gun.h"

#include <cmath>

namespace sf {

float Gun::BarrelAngle(Vec2 from, Vec2 to) const {
  return std::atan2(to.y - from.y, to.x - from.x) * kRadToDeg - 90.0f;
}

}  // namespace sf
