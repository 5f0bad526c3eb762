#include "core/RotateObject.h"

#include <cmath>

#include "core/Catalogue.h"
#include "platform/scene/GameObject.h"

namespace sf {

void RotateObject::FixedUpdate(float dt) {
  GameObject& self = Object();
  float turn = self.CompareTag(names::kClockwiseTag)          ? -kDegreesPerStep
               : self.CompareTag(names::kCounterClockwiseTag) ? kDegreesPerStep
                                                              : 0.0f;
  if (turn == 0) return;
  Vec3 e = self.LocalEuler();
  // Kept within one turn: an angle that grew for hours would lose the half degree
  // to float rounding.
  e.z = std::remainder(e.z + turn, 360.0f);
  self.SetLocalEuler(e);
}

}  // namespace sf
