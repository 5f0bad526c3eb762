#pragma once
#include <string_view>

#include "platform/scene/Component.h"

namespace sf {

/// A turning obstacle: 0.5 degrees a fixed step, clockwise for the tag "Clockwise",
/// counter-clockwise for "CounterClockwise", still for any other tag. Give it a
/// kinematic RigidBody so it pushes the balls it meets.
class RotateObject : public ComponentBase<RotateObject> {
 public:
  static constexpr std::string_view kTypeName = "RotateObject";
  static constexpr float kDegreesPerStep = 0.5f;

  void FixedUpdate(float dt) override;
};

}  // namespace sf
