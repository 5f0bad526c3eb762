#include "weapons/BallDetection.h"

#include <array>

#include "core/Catalogue.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "weapons/Flamethrower.h"
#include "weapons/Gas.h"
#include "weapons/Gun.h"
#include "weapons/Laser.h"
#include "weapons/Saw.h"
#include "platform/physics/Physics.h"

namespace sf {

namespace {

using RadiusReport = void (*)(GameObject& weapon, GameObject& ball, bool entered);

template <class Kind>
void Route(GameObject& weapon, GameObject& ball, bool entered) {
  if (Kind* k = weapon.GetComponent<Kind>()) {
    if (entered) k->AddBallInRadius(ball);
    else k->RemoveBallFromRadius(ball);
  }
}

// The radius kinds by WeaponId, one line each. Poison (8), Pump (15) and Virus (17)
// have no radius; the other kinds take their line as they are built: Hive (4),
// Cannon (5), Lightning (6), Spikes (7), Dark Magic (9), Sniper (11), Shocker (12),
// Shotgun (13), Grenades (14), Minigun (16).
constexpr std::array<RadiusReport, kWeaponCount> kRoutes = [] {
  std::array<RadiusReport, kWeaponCount> t{};
  t[Laser::kWeaponId] = &Route<Laser>;
  t[Gas::kWeaponId] = &Route<Gas>;
  t[Gun::kWeaponId] = &Route<Gun>;
  t[Flamethrower::kWeaponId] = &Route<Flamethrower>;
  t[Saw::kWeaponId] = &Route<Saw>;
  return t;
}();

}  // namespace

bool BallDetection::Serves(int weaponId) {
  return weaponId >= 0 && weaponId < kWeaponCount && kRoutes[size_t(weaponId)] != nullptr;
}

void BallDetection::OnTriggerEnter(GameObject& other) { Forward(other, true); }
void BallDetection::OnTriggerExit(GameObject& other) { Forward(other, false); }

void BallDetection::Forward(GameObject& other, bool entered) {
  if (other.Layer() != GetEngine().Physics().LayerFromName(names::kBallLayer)) return;
  int id = WeaponIdFromTag(Object().Tag());
  if (!Serves(id)) return;
  if (GameObject* weapon = Object().Parent(); weapon && weapon->IsAlive())
    kRoutes[size_t(id)](*weapon, other, entered);
}

}  // namespace sf
