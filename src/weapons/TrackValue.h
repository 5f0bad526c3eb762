#pragma once
#include <cstdint>

#include "core/Catalogue.h"

namespace sf {

/// What one upgrade track adds to a weapon: `step` for every level bought, the track's
/// step in the catalogue (`TrackValue rangeIncrease{TrackStep(kWeaponId, 1)}`). The named
/// upgrade operations of a kind forward to it (`UpgradeRange() { rangeIncrease.Upgrade();
/// ApplyRange(); }`), so a purchase and a restore from a stored level always agree.
/// Reads as the float it holds.
class TrackValue {
 public:
  constexpr explicit TrackValue(float step) : step_(step) {}
  /// One level more: adds the step.
  void Upgrade() { value_ += step_; }
  /// Rebuilds the value from a stored level: level x step.
  void Set(int32_t level) { value_ = float(level) * step_; }
  TrackValue& operator=(float value) {
    value_ = value;
    return *this;
  }
  constexpr operator float() const { return value_; }
  constexpr float Step() const { return step_; }

 private:
  float step_;
  float value_ = 0;
};

}  // namespace sf
