#pragma once
#include "platform/scene/Handle.h"
#include "weapons/Weapon.h"

namespace sf {

/// What one random pick did to the target.
enum class RandomPickResult {
  Kept,     ///< no pick: the list is empty, the target is live, or the entry drawn
            ///< names a ball removed this step (the target stays cleared)
  Picked,   ///< a targetable ball became the target
  Cleared,  ///< the picked ball was at or below the floor: the target is cleared
};

/// The random pick of the hive, the dark magic and the lightning, run each fixed step:
/// when the radius list is not empty and `target` is not live, an entry of the list is
/// drawn uniformly from the engine's random source and becomes the target if its ball
/// is targetable; otherwise the target is cleared.
RandomPickResult PickRandomTarget(const Weapon& weapon, ObjectHandle& target);

}  // namespace sf
