#pragma once
#include <cstdint>
#include <string_view>

#include "platform/render/Camera.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Handle.h"
#include "weapons/TrackValue.h"
#include "weapons/Weapon.h"

namespace sf {

/// The lightning: each fixed step, without a live target, it picks a random ball of its
/// radius (a pick that lands on a ball at or below the floor clears the target and
/// takes the bolt still on screen away). When ready it strikes the target once, draws
/// a bolt from itself to the ball (a child clone of `bolt`, removed 0.2 s later) and
/// reloads for lightningReload - speedIncrease seconds. The next target is picked in
/// the step after a strike and kept through the reload, wherever it goes.
///
/// Upgrade tracks (their steps are the catalogue's): 1 damage a strike, 2 range, 3 speed
/// (off the reload).
class Lightning : public ComponentBase<Lightning, Weapon> {
 public:
  static constexpr std::string_view kTypeName = "Lightning";
  static constexpr int32_t kWeaponId = 6;
  /// Seconds a bolt is shown.
  static constexpr float kBoltShown = 0.2f;

  bool canAttack = true;
  TrackValue damageIncrease{TrackStep(kWeaponId, 0)};
  TrackValue rangeIncrease{TrackStep(kWeaponId, 1)};
  TrackValue speedIncrease{TrackStep(kWeaponId, 2)};
  /// The bolt drawn last.
  ObjectHandle curBolt;
  ObjectHandle target;
  /// The bolt template (scene data): a Bolt with its LineRenderer.
  ObjectHandle bolt;

  void Load(FieldReader& f) override;
  void Start() override;
  void FixedUpdate(float dt) override;

  /// Strikes the ball and draws a bolt to it.
  void Attack(GameObject& ball);

  void UpgradeDPS();
  void SetDPS(int32_t level);
  void UpgradeRange();
  void SetRange(int32_t level);
  void UpgradeSpeed();
  void SetSpeed(int32_t level);

 private:
  void ApplyRange();

  /// The scene's main camera, found when the lightning starts and handed to every bolt
  /// it draws, so that no bolt searches the whole scene for it.
  ComponentRef<Camera> mainCamera_;
};

}  // namespace sf
