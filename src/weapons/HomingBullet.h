#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sf {

class GameObject;

/// What a homing bullet does, whoever fired it: it flies at its ball 0.2 world units a
/// fixed step (whatever the step's length), following it out of its weapon's radius,
/// and on arrival hands over to Arrive; a bullet whose ball is gone is removed without
/// a hit. A kind's bullet derives from it and says, in Arrive, how its weapon hits.
class HomingBullet : public Component {
 public:
  /// Distance flown per fixed step, whatever the step's length.
  static constexpr float kStepDistance = 0.2f;

  ObjectHandle currentTarget;

  void TakeAim(GameObject& target);
  void FixedUpdate(float dt) override;

 protected:
  HomingBullet() = default;
  HomingBullet(const HomingBullet& o) : Component(o), currentTarget(o.currentTarget) {}
  /// The bullet reached its ball: ask the weapon for its hit, then remove the bullet.
  virtual void Arrive() = 0;
};

}  // namespace sf
