#pragma once
#include <cstdint>
#include <string_view>

#include "weapons/Affliction.h"

namespace sf {

/// A poisoning: added to a ball by the poison weapon when the ball touches it. It
/// drains at the boosted rate with base `poisonDPS`, for `poisonTime` + `timeIncrease`
/// seconds from its start.
///
/// Levels of the poison: track 1 adds its step to the rate, track 2 to the time,
/// track 3 to the boost (the catalogue's steps).
class Poisoned final : public ComponentBase<Poisoned, Affliction> {
 public:
  static constexpr std::string_view kTypeName = "Poisoned";
  static constexpr int32_t kWeaponId = 8;

 protected:
  void TakeLevels() override;
  float BaseTime() const override;
  float BaseRate() const override;
  int32_t WeaponId() const override { return kWeaponId; }
};

}  // namespace sf
