/*
 * Damages the balls in the radius on fixed steps and turns the blade on updates; the two meet only
 * in the blade's active flag. FixedUpdate sets that flag through ShowBlade, and Update does
 * nothing while it is off. Blade access goes through Blade(), which renews the cached handle when
 * it no longer names a child of this saw.
 */
#include "weapons/Saw.h"

#include "core/Catalogue.h"
#include "core/GameSettings.h"
#include "platform/scene/GameObject.h"

namespace sf {

namespace {
}  // namespace

void Saw::Start() {
  StartWeapon();
  StartTracks();
}

void Saw::FixedUpdate(float) {
  if (!settings) return;
  if (ballsInRadius.empty()) {
    ShowBlade(false);
    return;
  }
  Scene& scene = GetScene();
  bool cut = false;
  for (ObjectHandle h : ballsInRadius)
    if (GameObject* ball = scene.Get(h); ball && IsTargetable(*ball)) {
      DealDamage(*ball);
      cut = true;
    }
  if (cut) ShowBlade(true);
}

void Saw::Update(float dt) {
  GameObject* blade = Blade();
  if (!blade || !blade->ActiveSelf()) return;
  Vec3 e = blade->LocalEuler();
  float z = e.z + kSpinSpeed * dt;
  // One added turn is enough while an update lasts under half a second: with dt 0.02 the step is
  // -14.4, so -350 becomes -364.4 and then -4.4.
  if (z <= -360.0f) z += 360.0f;
  blade->SetLocalEuler({e.x, e.y, z});
}

void Saw::DealDamage(GameObject& damagedBall) {
  if (settings) BoostedHit(damagedBall, settings->sawDPS, DPSIncrease, damageBoost, kWeaponId);
}

GameObject* Saw::Blade() const {
  GameObject* blade = GetScene().Get(blade_);
  if (blade && blade->ParentHandle() == Object().Handle()) return blade;
  blade = Object().FindChild(names::kBlade);
  blade_ = blade ? blade->Handle() : ObjectHandle{};
  return blade;
}

bool Saw::BladeShown() const {
  GameObject* blade = Blade();
  return blade && blade->ActiveSelf();
}

void Saw::ShowBlade(bool shown) {
  if (GameObject* blade = Blade()) blade->SetActive(shown);
}

void Saw::ApplyRange() {
  if (!settings) return;
  float r = settings->sawRange + rangeIncrease;
  ApplyRadius(r);
  if (GameObject* blade = Blade()) blade->SetLocalScale({kBladeShare * r, kBladeShare * r, 0});
}

}  // namespace sf
