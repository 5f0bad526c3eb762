#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Handle.h"
#include "weapons/BoostedDrainWeapon.h"

namespace sf {

/// The saw: drains every targetable ball in its radius each fixed step, harder the
/// more the ball has already lost. Its blade (the child "Blade", drawn at 0.8 of the
/// range) spins while shown; it is hidden while the radius is empty and shown from the
/// first step that cuts a ball. A radius holding only balls at the floor leaves the
/// blade as it was.
///
/// Upgrade tracks (their steps are the catalogue's): 1 damage rate, 2 range, 3 damage
/// boost.
class Saw : public BoostedDrainWeapon<Saw> {
 public:
  static constexpr std::string_view kTypeName = "Saw";
  static constexpr int32_t kWeaponId = 10;
  /// Blade size as a share of the range.
  static constexpr float kBladeShare = 0.8f;
  /// Degrees a second the blade turns while shown (clockwise).
  static constexpr float kSpinSpeed = -720.0f;

  void Start() override;
  void FixedUpdate(float dt) override;
  void Update(float dt) override;

  /// One step of the saw's boosted rate on the ball, with its hit report.
  void DealDamage(GameObject& damagedBall);

  bool BladeShown() const;

 private:
  void ShowBlade(bool shown);
  void ApplyRange() override;
  /// The child "Blade", found once and kept by handle (checked to be this saw's own: a
  /// clone copies the handle of its original's blade).
  GameObject* Blade() const;
  mutable ObjectHandle blade_;
};

}  // namespace sf
