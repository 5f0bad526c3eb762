#pragma once
#include <cstdint>
#include <string_view>

namespace sf {

/// What the ball and money rules ask of the weapon placement: whether a level is armed
/// (only armed levels drop balls) and a fresh look at which weapons the money now
/// buys. The weapon placement implements it.
class LevelWeapons {
 public:
  /// Scene data names the component that carries it (a reference check's message).
  static constexpr std::string_view kTypeName = "WeaponSystem";
  virtual ~LevelWeapons() = default;
  virtual bool CheckWeapon(int32_t id) const = 0;
  virtual void CheckWeaponAvaliable() = 0;
};

}  // namespace sf
