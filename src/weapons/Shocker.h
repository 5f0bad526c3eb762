#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Handle.h"
#include "weapons/TrackValue.h"
#include "weapons/Weapon.h"

namespace sf {

/// The shocker: the first targetable ball of its radius, in list order, becomes its
/// target; when it has a live target and is not reloading, one pulse hits every
/// targetable ball in the radius once, the child "Shock" shows for 0.2 s and the reload
/// starts (shockerReload - speedIncrese seconds). A target found during a reload is
/// kept and fires the pulse as soon as the reload ends, even if it has left meanwhile;
/// a pulse that finds no targetable ball still starts a reload.
///
/// Upgrade tracks (their steps are the catalogue's): 1 damage a hit, 2 speed (off the
/// reload), 3 range. "Shock" is scaled to 0.6 + 0.15 x the range level at start and with every
/// range purchase.
class Shocker : public ComponentBase<Shocker, Weapon> {
 public:
  static constexpr std::string_view kTypeName = "Shocker";
  static constexpr int32_t kWeaponId = 12;
  /// Seconds the shock wave is shown.
  static constexpr float kShockShown = 0.2f;

  bool isReloading = false;
  TrackValue damageIncrease{TrackStep(kWeaponId, 0)};
  TrackValue speedIncrese{TrackStep(kWeaponId, 1)};
  TrackValue rangeIncrease{TrackStep(kWeaponId, 2)};
  ObjectHandle target;

  void Start() override;
  void FixedUpdate(float dt) override;

  /// One pulse on every targetable ball of the radius, then the reload.
  void Pulse();
  /// One pulse hit on one ball, with its hit report.
  void DealDamage(GameObject& ball);
  /// Whether the shock wave is on show.
  bool ShockShown() const;

  void UpgradeDPS();
  void SetDPS(int32_t level);
  void UpgradeSpeed();
  void SetSpeed(int32_t level);
  void UpgradeRange();
  void SetRange(int32_t level);

 private:
  void ApplyRange();
  void ScaleShock();
  void ShowShock(bool shown);
  /// Whether the ball stands in the radius list before position `index`.
  bool ListedBefore(size_t index) const;

  ObjectHandle shock_;
};

}  // namespace sf
