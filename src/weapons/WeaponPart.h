#pragma once
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Handle.h"
#include "services/ServiceRef.h"

namespace sf {

struct GameSettings;
class GameObject;
class WeaponUpgradeLevels;

/// What every damaging part of a weapon shares: the tuning record, the "UISystem"
/// object with its upgrade levels and hit reports, and the hit point rules of a ball.
///
/// A ball's hit points are its local x scale x 100. A hit of d hit points takes d/100
/// off its x and y scale, never clamped here (holding a ball at the floor is the ball's
/// own work). A ball is targetable while its x scale is strictly above the floor,
/// ballMinHP / 100.
class WeaponPart : public Component {
 public:
  /// The tuning record; null only in an engine that serves none (then the part idles).
  const GameSettings* settings = nullptr;
  /// The scene object "UISystem", found by name when the part starts.
  ObjectHandle UISystem;

  /// The upgrade record on "UISystem", or null when the scene has none.
  WeaponUpgradeLevels* Upgrades() const;
  /// The kind's three upgrade levels, 0 when there is no upgrade record.
  int32_t Level1(int32_t weaponId) const;
  int32_t Level2(int32_t weaponId) const;
  int32_t Level3(int32_t weaponId) const;

  /// The floor scale, ballMinHP / 100.
  float Floor() const;
  bool IsTargetable(const GameObject& ball) const;

  /// Takes `scale` off the ball's x and y scale; the z scale is left alone.
  static void Shrink(GameObject& ball, float scale);
  /// The hit report: adds `amount` to the kind's damage total.
  void Report(int32_t weaponId, double amount) const;
  /// One fixed step of a boosted rate: with s the ball's x scale before the step, the
  /// ball loses (base + increase + boost x (1 - s)) / 10000 of x and y scale; the
  /// report is the same rate / 100 taken with the x scale after the loss. Returns the
  /// amount reported.
  double BoostedHit(GameObject& ball, float base, float increase, float boost, int32_t weaponId) const;

 protected:
  WeaponPart() = default;
  WeaponPart(const WeaponPart& o) : Component(o) {}
  /// Finds the tuning record and "UISystem"; the first thing a part does in Start.
  void FindServices();

 private:
  ServiceRef<WeaponUpgradeLevels> upgrades_;
};

}  // namespace sf
