/*
 * Makes weapon components available to scene data: BallDetection first, then whatever each weapon
 * kind's own hook registers, if it has one.
 */
#include "app/WeaponsComponents.h"

#include "weapons/BallDetection.h"
#include "weapons/WeaponKind.h"

namespace sf {

void RegisterWeaponsComponents(ComponentRegistry& registry) {
  registry.Register<BallDetection>();
  for (const WeaponKind& kind : WeaponKinds())
    if (kind.registerTypes) kind.registerTypes(registry);
}

}  // namespace sf
