/*
 * Passes trigger contacts of objects on the ball layer to the radius function in the weapon-kind
 * table, picked by the tag of the trigger's own object and called on its living parent.
 */
#include "weapons/BallDetection.h"

#include "core/Catalogue.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "weapons/WeaponKind.h"
#include "platform/physics/Physics.h"

namespace sf {

bool BallDetection::Serves(int weaponId) {
  const WeaponKind* kind = FindWeaponKind(weaponId);
  return kind && kind->radius;
}

void BallDetection::OnTriggerEnter(GameObject& other) { Forward(other, true); }
void BallDetection::OnTriggerExit(GameObject& other) { Forward(other, false); }

void BallDetection::Forward(GameObject& other, bool entered) {
  if (other.Layer() != GetEngine().Physics().LayerFromName(names::kBallLayer)) return;
  int id = WeaponIdFromTag(Object().Tag());
  if (!Serves(id)) return;
  // Serves has already proved that the table entry and its radius function exist, so neither is
  // tested again here.
  if (GameObject* weapon = Object().Parent(); weapon && weapon->IsAlive())
    FindWeaponKind(id)->radius(*weapon, other, entered);
}

}  // namespace sf
