#pragma once
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sf {

class GameObject;

/// A gun's bullet, a child of its gun. It homes on its ball at 0.2 world units per
/// fixed step, following it out of the gun's radius; on arrival it asks the gun to deal
/// its hit, if the gun still aims at that ball, and is removed. A bullet whose ball is
/// gone is removed without a hit.
class GunBullet : public ComponentBase<GunBullet> {
 public:
  static constexpr std::string_view kTypeName = "GunBullet";
  /// Distance flown per fixed step, whatever the step's length.
  static constexpr float kStepDistance = 0.2f;

  ObjectHandle currentTarget;

  void TakeAim(GameObject& target);
  void FixedUpdate(float dt) override;

 private:
  void Arrive();
};

}  // namespace sf
