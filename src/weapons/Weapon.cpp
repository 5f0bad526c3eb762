/*
 * Keeps the balls inside a weapon's trigger as handles and resolves them only when a target is
 * wanted. Enter reports append and leave reports erase one match, so list order is entry order.
 * StartWeapon comes first, since it finds the services that targeting reads.
 */
#include "weapons/Weapon.h"

#include <algorithm>

#include "core/Catalogue.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Physics.h"

namespace sf {

void Weapon::StartWeapon() {
  FindServices();
  ballsInRadius.reserve(kListReserve);
}

void Weapon::AddBallInRadius(GameObject& ball) { ballsInRadius.push_back(ball.Handle()); }

void Weapon::RemoveBallFromRadius(GameObject& ball) {
  // Erasing keeps the order of the rest, so FirstTargetable still prefers the earliest entry.
  auto it = std::find(ballsInRadius.begin(), ballsInRadius.end(), ball.Handle());
  if (it != ballsInRadius.end()) ballsInRadius.erase(it);
}

bool Weapon::InRadius(ObjectHandle ball) const {
  return std::find(ballsInRadius.begin(), ballsInRadius.end(), ball) != ballsInRadius.end();
}

GameObject* Weapon::FirstTargetable() const {
  Scene& scene = GetScene();
  for (ObjectHandle h : ballsInRadius)
    if (GameObject* ball = scene.Get(h); ball && IsTargetable(*ball)) return ball;
  return nullptr;
}

void Weapon::ApplyRadius(float r) {
  if (GameObject* check = Object().FindChild(names::kBallCheck))
    if (auto* circle = check->GetComponent<CircleCollider>()) circle->SetRadius(r);
  if (GameObject* display = Object().FindChild(names::kRadius)) display->SetLocalScale({r, r, 1});
}

}  // namespace sf
