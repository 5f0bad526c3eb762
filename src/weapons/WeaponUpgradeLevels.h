#pragma once
#include <cstdint>

namespace sf {

/// What a weapon asks of the weapon upgrade record: the level of each of its kind's
/// three tracks, and where its damage is counted. The upgrade record implements it.
class WeaponUpgradeLevels {
 public:
  virtual ~WeaponUpgradeLevels() = default;
  /// The level of track 0, 1 or 2 of kind `id` (0 for an id out of range).
  virtual int32_t TrackLevel(int track, int32_t id) const = 0;
  virtual void IncreaseDamage(int32_t id, double amount) = 0;
};

}  // namespace sf
