/*
 * Waits for a targetable ball, then hits the whole radius in one pulse and blocks the next one
 * until the reload routine ends. The target only triggers Pulse: the hits go to the balls listed
 * in the radius. Each pulse starts two separate routines, one to hide the shock child and one to
 * clear isReloading.
 */
#include "weapons/Shocker.h"

#include "core/GameSettings.h"
#include "platform/scene/GameObject.h"

namespace sf {

namespace {
constexpr std::string_view kShock = "Shock";
}  // namespace

void Shocker::Start() {
  StartWeapon();
  // Found before ScaleShock and ShowShock, which reach the child only through this handle.
  if (GameObject* s = Object().FindChild(kShock)) shock_ = s->Handle();
  SetDPS(Level1(kWeaponId));
  SetSpeed(Level2(kWeaponId));
  rangeIncrease.Set(Level3(kWeaponId));
  ApplyRange();
  ScaleShock();
  ShowShock(false);
}

void Shocker::FixedUpdate(float) {
  if (!settings) return;
  if (GameObject* first = FirstTargetable()) target = first->Handle();
  if (isReloading || !GetScene().Exists(target)) return;
  Pulse();
  // Cleared so that the next pulse needs a ball found after this one.
  target = {};
}

void Shocker::Pulse() {
  ShowShock(true);
  StartRoutine(kShockShown, [this] { ShowShock(false); });
  Scene& scene = GetScene();
  for (size_t i = 0; i < ballsInRadius.size(); ++i) {
    GameObject* ball = scene.Get(ballsInRadius[i]);
    // A ball listed twice (two colliders inside) is still one ball: one hit a pulse.
    if (ball && IsTargetable(*ball) && !ListedBefore(i)) DealDamage(*ball);
  }
  isReloading = true;
  float wait = settings ? settings->shockerReload - speedIncrese : 0.0f;
  // A wait of zero or less ends on the next fixed step.
  StartRoutine(wait, [this] { isReloading = false; });
}

bool Shocker::ListedBefore(size_t index) const {
  // In the list A, B, A, index 2 matches index 0 and Pulse skips it; index 0 has nothing before it
  // and is hit.
  for (size_t j = 0; j < index; ++j)
    if (ballsInRadius[j] == ballsInRadius[index]) return true;
  return false;
}

void Shocker::DealDamage(GameObject& ball) {
  if (!settings) return;
  float d = settings->shockerDamage + damageIncrease;
  // Shrink is given a hundredth of the damage, the report the full figure: with shockerDamage 3 at
  // damage level 2, d is 4, the shrink 0.04 and the report 4.
  Shrink(ball, d / 100.0f);
  Report(kWeaponId, double(damageIncrease + settings->shockerDamage));
}

bool Shocker::ShockShown() const {
  const GameObject* s = GetScene().Get(shock_);
  return s && s->ActiveSelf();
}

void Shocker::ShowShock(bool shown) {
  if (GameObject* s = GetScene().Get(shock_)) s->SetActive(shown);
}

void Shocker::ScaleShock() {
  if (GameObject* s = GetScene().Get(shock_)) {
    // Range level 2 gives a scale of 0.9.
    float k = 0.6f + 0.15f * float(Level3(kWeaponId));
    s->SetLocalScale({k, k, 1});
  }
}

void Shocker::UpgradeDPS() { damageIncrease.Upgrade(); }
void Shocker::SetDPS(int32_t level) { damageIncrease.Set(level); }
void Shocker::UpgradeSpeed() { speedIncrese.Upgrade(); }
void Shocker::SetSpeed(int32_t level) { speedIncrese.Set(level); }

void Shocker::UpgradeRange() {
  rangeIncrease.Upgrade();
  ApplyRange();
  ScaleShock();
}

// A restore leaves "Shock" as it is; start-up scales it from the stored level.
void Shocker::SetRange(int32_t level) {
  rangeIncrease.Set(level);
  ApplyRange();
}

void Shocker::ApplyRange() {
  if (settings) ApplyRadius(settings->shockerRange + rangeIncrease);
}

}  // namespace sf
