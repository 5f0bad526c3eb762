#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/ComponentRef.h"
#include "platform/scene/Handle.h"
#include "weapons/TrackValue.h"
#include "weapons/Weapon.h"

namespace sf {

class Flames;

/// The flamethrower: aims its flame (Flames, on the child "Flame") at the first
/// targetable ball in its radius and keeps it burning while that ball stays inside and
/// targetable. The flame does the damage.
///
/// Upgrade tracks: 1 and 3 belong to the flame; 2 (range) is the flamethrower's
/// and the flame's both: the purchase side calls UpgradeRange / SetRange here, then on
/// the flame.
class Flamethrower : public ComponentBase<Flamethrower, Weapon> {
 public:
  static constexpr std::string_view kTypeName = "Flamethrower";
  static constexpr int32_t kWeaponId = 3;

  TrackValue rangeIncrease{TrackStep(kWeaponId, 1)};
  ObjectHandle target;

  void Start() override;
  void FixedUpdate(float dt) override;

  void UpgradeRange();
  void SetRange(int32_t level);

  /// The flame on the child "Flame", or null.
  Flames* Flame() const;

 private:
  void ApplyRange();

  ComponentRef<Flames> flame_;
};

}  // namespace sf
