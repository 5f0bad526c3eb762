#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/LineRenderer.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Handle.h"
#include "weapons/TrackValue.h"
#include "weapons/WeaponPart.h"

namespace sf {

/// The pump: every body that begins to touch its solid body is hooked by a hose (a
/// clone of `hose`, a child of the pump) and drained at the boosted rate with base
/// `pumpDamage` for 4.0 s + `timeIncrease`, wherever it rolls meanwhile (each step while
/// its time left is above 0, which the step lengths summed in single precision reach a
/// step late: 201 steps of 0.02 s for 4.0 s); then the hose is dropped. A body already hooked is not hooked twice; one whose time is up is hooked
/// anew by its next contact. Hoses whose ball is gone are dropped at the next step. It
/// tests neither layer nor floor.
///
/// Upgrade tracks (their steps are the catalogue's): 1 damage rate, 2 damage boost, 3 hose
/// time (for the hoses attached after the purchase).
class Pump : public ComponentBase<Pump, WeaponPart> {
 public:
  static constexpr std::string_view kTypeName = "Pump";
  static constexpr int32_t kWeaponId = 15;
  /// Seconds a hose drains before the time bonus.
  static constexpr float kHoseTime = 4.0f;

  TrackValue DPSIncrease{TrackStep(kWeaponId, 0)};
  TrackValue damageBoost{TrackStep(kWeaponId, 1)};
  TrackValue timeIncrease{TrackStep(kWeaponId, 2)};
  /// Parallel lists, one entry per hooked ball: seconds left, the hose, the ball.
  std::vector<float> times;
  std::vector<ObjectHandle> hoses;
  std::vector<ObjectHandle> targets;
  /// The hose template: a polyline of two points.
  ObjectHandle hose;

  void Start() override;
  void FixedUpdate(float dt) override;
  void OnCollisionEnter(GameObject& other) override;
  void Load(FieldReader& f) override;

  void UpgradeDPS() { DPSIncrease.Upgrade(); }
  void SetDPS(int32_t level) { DPSIncrease.Set(level); }
  void UpgradeBoost() { damageBoost.Upgrade(); }
  void SetBoost(int32_t level) { damageBoost.Set(level); }
  void UpgradeTime() { timeIncrease.Upgrade(); }
  void SetTime(int32_t level) { timeIncrease.Set(level); }

 private:
  /// Takes entry i out of the lists and removes its hose.
  void Drop(size_t i);

  /// The hoses' polylines, parallel to `hoses`, found once when each is attached.
  std::vector<ComponentRef<LineRenderer>> hoseLines_;
};

}  // namespace sf
