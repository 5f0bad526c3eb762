/*
 * Keeps a list of the balls inside its trigger and hands each live one to its summoner for damage
 * every fixed step until its time runs out. Enter and exit reports maintain the list. Start fixes
 * life and size from the dark magic's levels, so a later upgrade does not change a pentagram
 * already laid.
 */
#include "weapons/Pentagram.h"

#include <algorithm>

#include "core/Catalogue.h"
#include "core/GameSettings.h"
#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "weapons/DarkMagic.h"

namespace sf {

namespace {
constexpr size_t kBallsReserve = 16;
}  // namespace

void Pentagram::Start() {
  FindServices();
  timeIncrese = TrackStep(DarkMagic::kWeaponId, 1) * float(Level2(DarkMagic::kWeaponId));
  rangeIncrease = TrackStep(DarkMagic::kWeaponId, 2) * float(Level3(DarkMagic::kWeaponId));
  lifeTime = (settings ? settings->darkMagicLifeTime : 0.0f) + timeIncrese;
  // A track step of 0.1 at level 2, for instance, gives a rangeIncrease of 0.2 and a scale of 1.2.
  Object().SetLocalScale({1 + rangeIncrease, 1 + rangeIncrease, 1});
  damagedBalls.reserve(kBallsReserve);
}

// The removal takes effect at the end of the step: this step's drain still runs.
void Pentagram::FixedUpdate(float dt) {
  lifeTime -= dt;
  if (lifeTime <= 0) GetScene().Destroy(Object());
  Summoner* magic = Owner();
  if (!magic) return;
  Scene& scene = GetScene();
  // Handles are looked up anew each step, as a listed ball may be gone by now.
  for (ObjectHandle h : damagedBalls)
    if (GameObject* ball = scene.Get(h)) magic->DealDamage(*ball);
}

bool Pentagram::IsBall(const GameObject& o) const {
  return o.Layer() == GetEngine().Physics().LayerFromName(names::kBallLayer);
}

void Pentagram::OnTriggerEnter(GameObject& other) {
  if (!IsBall(other)) return;
  ObjectHandle h = other.Handle();
  if (std::find(damagedBalls.begin(), damagedBalls.end(), h) == damagedBalls.end()) damagedBalls.push_back(h);
}

void Pentagram::OnTriggerExit(GameObject& other) {
  if (!IsBall(other)) return;
  auto it = std::find(damagedBalls.begin(), damagedBalls.end(), other.Handle());
  if (it != damagedBalls.end()) damagedBalls.erase(it);
}

}  // namespace sf
