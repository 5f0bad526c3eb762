#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Handle.h"
#include "weapons/Summon.h"

namespace sf {

/// A hive's bee, a top-level object: it flies 0.05 world units a fixed step straight at
/// its ball and, once within 0.05 of it in x and in y, clings to it and drains it every
/// step through its hive, inside the hive's radius or not. It removes itself when its
/// life runs out, its ball or its hive is gone, or its ball sinks below the floor (a
/// ball exactly at the floor is still drained).
///
/// Its life, read when it starts: hiveLifeTime + the step of the hive's track 3 a level.
class Bee : public ComponentBase<Bee, Summon> {
 public:
  static constexpr std::string_view kTypeName = "Bee";
  /// Distance flown per fixed step, and how near in x and y counts as arrived.
  static constexpr float kStepDistance = 0.05f;

  bool isAttacking = false;
  ObjectHandle currentTarget;

  void Start() override;
  void FixedUpdate(float dt) override;

  void TakeAim(GameObject& ball);

 private:
  void FlyTowards(const GameObject& ball);
};

}  // namespace sf
