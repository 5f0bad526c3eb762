#pragma once
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sf {

class GameObject;

/// The bullet of the gun and the minigun, a child of the weapon that fired it: it flies
/// at its ball 0.2 world units a fixed step (whatever the step's length), following it
/// out of its weapon's radius. On arrival it asks its weapon for one hit on the weapon's
/// target at that moment (the ball it flew to, unless the weapon has changed its aim;
/// none when the weapon has no target) and is removed; a bullet whose ball is gone is
/// removed without a hit.
class HomingBullet : public ComponentBase<HomingBullet> {
 public:
  static constexpr std::string_view kTypeName = "HomingBullet";
  /// Distance flown per fixed step, whatever the step's length.
  static constexpr float kStepDistance = 0.2f;

  ObjectHandle currentTarget;

  void TakeAim(GameObject& target);
  void FixedUpdate(float dt) override;

 private:
  void Arrive();
};

}  // namespace sf
