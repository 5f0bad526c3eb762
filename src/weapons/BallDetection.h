#pragma once
#include <string_view>

#include "platform/scene/Component.h"

namespace sf {

/// On a weapon's radius trigger, the child "BallCheck", which carries the weapon's tag.
/// Reports every ball (an object on the "Ball" layer) that enters or leaves the
/// trigger to the weapon component of the kind that the tag names, on the trigger's
/// parent. Other colliders, and tags no radius kind uses, are ignored.
class BallDetection : public ComponentBase<BallDetection> {
 public:
  static constexpr std::string_view kTypeName = "BallDetection";

  void OnTriggerEnter(GameObject& other) override;
  /// Also for a ball removed while inside.
  void OnTriggerExit(GameObject& other) override;

  /// Whether the radius trigger serves the kind with this WeaponId (fifteen kinds do;
  /// Poison, Pump and Virus act on contact). False also for kinds not built yet.
  static bool Serves(int weaponId);

 private:
  void Forward(GameObject& other, bool entered);
};

}  // namespace sf
