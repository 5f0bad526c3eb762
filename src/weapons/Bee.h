#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/ComponentRef.h"
#include "platform/scene/Handle.h"
#include "weapons/WeaponPart.h"

namespace sf {

class Hive;

/// A hive's bee, a top-level object: it flies 0.05 world units a fixed step straight at
/// its ball and, once within 0.05 of it in x and in y, clings to it and drains it every
/// step through its hive, inside the hive's radius or not. It removes itself when its
/// life runs out, its ball or its hive is gone, or its ball sinks below the floor (a
/// ball exactly at the floor is still drained).
///
/// Its life, read when it starts: hiveLifeTime + the step of the hive's track 3 a level.
class Bee : public ComponentBase<Bee, WeaponPart> {
 public:
  static constexpr std::string_view kTypeName = "Bee";
  /// Distance flown per fixed step, and how near in x and y counts as arrived.
  static constexpr float kStepDistance = 0.05f;

  bool isAttacking = false;
  float lifeTime = 0;
  ObjectHandle currentTarget;
  ObjectHandle parentHive;

  void Start() override;
  void FixedUpdate(float dt) override;

  void TakeAim(GameObject& ball);
  void SetParentHive(GameObject& hive);

 private:
  void FlyTowards(const GameObject& ball);

  ComponentRef<Hive> hive_;
};

}  // namespace sf
