#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/base/Math.h"

namespace sf {

/// A moving obstacle: shuttles between where it started and the marker `pos2` at
/// 0.01 world units per fixed step, following the marker if the marker moves. Give the
/// obstacle a kinematic RigidBody so it pushes the balls it meets.
class MoveObject : public ComponentBase<MoveObject> {
 public:
  static constexpr std::string_view kTypeName = "MoveObject";

  Vec3 pos1;
  Vec3 target;
  /// The marker object at the other end of the path.
  ObjectHandle pos2;

  static constexpr float kStep = 0.01f;

  void Load(FieldReader& f) override;
  void Start() override;
  void FixedUpdate(float dt) override;

 private:
  Vec3 MarkerPosition() const;
  void BeginLeg();
  // The position on a leg is worked out from where the leg began and the steps taken,
  // not summed step by step: far from the origin float sums drift by whole steps.
  Vec3 legStart_;
  int64_t legSteps_ = 0;
  /// The leg's length, worked out once for the target it was measured to (the target
  /// may be changed from outside during a leg).
  Vec3 measuredTarget_;
  double legLength_ = -1;
};

}  // namespace sf
