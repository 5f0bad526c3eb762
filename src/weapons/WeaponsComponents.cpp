/*
 * Registers a fixed list of weapon component types with the registry it is given, so that scene
 * data can name them; a further type needs its own line here.
 */
#include "weapons/WeaponsComponents.h"

#include "weapons/BallDetection.h"
#include "weapons/Flamethrower.h"
#include "weapons/Flames.h"
#include "weapons/Gas.h"
#include "weapons/Gun.h"
#include "weapons/GunBullet.h"
#include "weapons/Laser.h"
#include "weapons/Saw.h"

namespace sf {

void RegisterWeaponsComponents(ComponentRegistry& registry) {
  registry.Register<BallDetection>();
  registry.Register<Gun>();
  registry.Register<GunBullet>();
  registry.Register<Laser>();
  registry.Register<Gas>();
  registry.Register<Flamethrower>();
  registry.Register<Flames>();
  registry.Register<Saw>();
}

}  // namespace sf
