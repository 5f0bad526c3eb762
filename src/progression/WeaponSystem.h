#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Catalogue.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace sf {

/// Which weapon kind each level has, and the weapon price the spots show. A level
/// drops balls once it has a kind.
///
/// So far it holds the kinds and colours the price labels; buying, placing and
/// selling weapons come with the weapon shop.
class WeaponSystem : public ComponentBase<WeaponSystem> {
 public:
  static constexpr std::string_view kTypeName = "WeaponSystem";

  /// Money in the account covers `weaponCost`.
  bool weaponAvailable = false;
  /// The kind has been given to some level, by WeaponId.
  std::array<bool, kWeaponCount> weaponsAssigned{};
  /// Price of the next weapon.
  double weaponCost = 5;
  /// WeaponId given to each level, or -1.
  std::array<int32_t, kLevelCount> weaponLevelNum;
  /// The objects carrying BallSystem and MoneySystem.
  ObjectHandle ballSystem;
  ObjectHandle moneySystem;
  /// The weapon spots, in the order that gives each its index (at most 66).
  std::vector<ObjectHandle> weaponsUnused;

  static constexpr size_t kMaxSpots = 66;

  WeaponSystem() { weaponLevelNum.fill(-1); }

  /// Level `id` has a weapon kind.
  bool CheckWeapon(int32_t id) const;
  /// WeaponId of level `levelID`, or -1.
  int32_t GetLevelWeaponID(int32_t levelID) const;
  bool GetAssignStatus(int32_t id) const;
  /// Gives kind `weaponId` to `level`: its first ball drops and its drop chain starts.
  /// Arm a level once; every call starts one more chain.
  void AssignWeapon(int32_t level, int32_t weaponId);
  /// Colours every spot's price label green when the money covers the price, red when
  /// it does not. The name is spelled so.
  void CheckWeaponAvaliable();
  bool GetWeaponAvailability() const { return weaponAvailable; }

  void Load(FieldReader& f) override;
};

}  // namespace sf
