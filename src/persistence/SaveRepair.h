#pragma once
#include <string>
#include <vector>

#include "persistence/SaveData.h"

namespace sf {

/// Values that no game writes but an edited or damaged save can hold, made playable
/// before the save is applied. The save format has no checksum, so a hand edit or a
/// flipped bit reaches the game as it is stored:
/// - an upgrade level (the weapon, level and prestige tracks) below 0 or above its
///   track's maximum is clamped into 0..maximum: a level of -5 would show a price of 0
///   and let the button buy for next to nothing, and prestige upgrade 1 below 0 would
///   leave no weapon kind to choose;
/// - a double (money, prices, the prestige figures, earnings, incomes, damages, the
///   boost time) that is NaN or infinite gets the value a fresh game starts with: NaN
///   money would read "$nan" and never again cover a price.
/// A save as the game writes it is left untouched.
class SaveRepair {
 public:
  /// `startMoney`: the money a fresh game starts with (a tuning value).
  explicit SaveRepair(double startMoney) : startMoney_(startMoney) {}

  /// Repairs `save` in place; returns one note per level clamped and a single note
  /// naming every double that was reset. Empty when nothing needed repair.
  std::vector<std::string> Repair(SaveData& save) const;

 private:
  double startMoney_;
};

}  // namespace sf
