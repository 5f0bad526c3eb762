#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Handle.h"
#include "weapons/WeaponPart.h"

namespace sf {

/// The virus weapon: every body that touches its solid body is infected (a Virused
/// added to it) once; while the body touches the weapon its infection timer stands,
/// and when the contact ends the timer restarts from the full time. The infection then
/// spreads from ball to ball on its own. It tests no layer. No radius, no upgrade
/// operations (the infections read the levels).
class Virus : public ComponentBase<Virus, WeaponPart> {
 public:
  static constexpr std::string_view kTypeName = "Virus";
  static constexpr int32_t kWeaponId = 17;

  /// The effect template the infections clone onto their balls.
  ObjectHandle virusPS;

  void Start() override { FindServices(); }
  void OnCollisionEnter(GameObject& other) override;
  void OnCollisionExit(GameObject& other) override;
  void Load(FieldReader& f) override;
};

}  // namespace sf
