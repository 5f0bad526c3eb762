#pragma once
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sf {

class GameObject;

/// A minigun's bullet, a child of its minigun: it homes on its ball at 0.2 world units
/// per fixed step, following it out of the radius; on arrival it asks the minigun for
/// its hit, if the minigun still aims at that ball, and is removed. A bullet whose ball
/// is gone is removed without a hit.
class MinigunBullet : public ComponentBase<MinigunBullet> {
 public:
  static constexpr std::string_view kTypeName = "MinigunBullet";
  /// Distance flown per fixed step, whatever the step's length.
  static constexpr float kStepDistance = 0.2f;

  ObjectHandle currentTarget;

  void TakeAim(GameObject& target);
  void FixedUpdate(float dt) override;

 private:
  void Arrive();
};

}  // namespace sf
