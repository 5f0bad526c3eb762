#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/Handle.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/ComponentRef.h"
#include "weapons/TrackValue.h"
#include "weapons/Weapon.h"

namespace sf {


/// The laser: holds up to `targetCount` balls from its radius, one beam each, and
/// drains every held ball each fixed step. It takes on at most one new ball per step.
///
/// Beams are the children of the laser that carry a LineRenderer, in child order
/// (`lasers`); with n balls held, beams 0 to n - 1 are shown and the rest hidden.
/// Keep at least one beam more than the highest targets level.
///
/// Upgrade tracks (their steps are the catalogue's): 1 damage rate, 2 range, 3 targets
/// (one more ball held a level).
class Laser : public ComponentBase<Laser, Weapon> {
 public:
  static constexpr std::string_view kTypeName = "Laser";
  static constexpr int32_t kWeaponId = 0;

  int32_t targetCount = 1;
  TrackValue DPSIncrease{TrackStep(kWeaponId, 0)};
  TrackValue rangeIncrease{TrackStep(kWeaponId, 1)};
  /// Balls held, in order of acquisition, no duplicates; entry i is drawn by beam i.
  std::vector<ObjectHandle> targets;
  std::vector<ObjectHandle> lasers;

  void Start() override;
  void FixedUpdate(float dt) override;

  void UpgradeDPS();
  void SetDPS(int32_t level);
  void UpgradeRange();
  void SetRange(int32_t level);
  void UpgradeTargets();
  void SetTargets(int32_t level);

  /// The number of beams shown now.
  int ShownBeams() const;

 private:
  void FindBeams();
  void Acquire();
  bool Holds(ObjectHandle ball) const;
  /// Drains the held ball and draws its beam; false once the ball is to be let go.
  bool Burn(size_t index, GameObject& ball);
  void DropTarget(size_t index);
  LineRenderer* Beam(size_t index) const;
  void HideHighestBeam();
  void HideAllBeams();
  void ApplyRange();

  std::vector<ComponentRef<LineRenderer>> beamLines_;  // by index of `lasers`
};

}  // namespace sf
