#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Handle.h"
#include "weapons/WeaponPart.h"

namespace sf {

/// The poison weapon: every body that touches its solid body is poisoned (a Poisoned
/// added to it) once; while the body touches the weapon its poison timer stands, and
/// when the contact ends the timer restarts from the full time. It tests no layer: the
/// scene's layers decide what can touch it. No radius, no upgrade operations (the
/// poisonings read the levels).
class Poison : public ComponentBase<Poison, WeaponPart> {
 public:
  static constexpr std::string_view kTypeName = "Poison";
  static constexpr int32_t kWeaponId = 8;

  /// The effect template the poisonings clone onto their balls.
  ObjectHandle poisonPS;

  void Start() override { FindServices(); }
  void OnCollisionEnter(GameObject& other) override;
  void OnCollisionExit(GameObject& other) override;
  void Load(FieldReader& f) override;
};

}  // namespace sf
