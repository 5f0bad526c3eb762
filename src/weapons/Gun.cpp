#include "weapons/Gun.h"

#include <cmath>

#include "core/GameSettings.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "weapons/GunBullet.h"

namespace sf {

namespace {
constexpr std::string_view kBarrel = "Barrel";
}  // namespace

void Gun::Load(FieldReader& f) { f.Ref("bullet", bullet); }

void Gun::Start() {
  StartWeapon();
  SetDPS(Level1(kWeaponId));
  rangeIncrease.Set(Level2(kWeaponId));
  SetSpeed(Level3(kWeaponId));
  ApplyRange();
}

void Gun::FixedUpdate(float) {
  if (!settings) return;
  ChooseTarget();
  GameObject* ball = GetScene().Get(target);
  if (!ball) return;
  if (!IsTargetable(*ball) || !InRadius(target)) {
    target = {};
    return;
  }
  AimBarrel(*ball);
  if (!isReloading) Shoot(*ball);
}

// First-targetable rule: the first targetable ball in list order replaces the target;
// when none is targetable the target is left for the checks that follow.
void Gun::ChooseTarget() {
  if (GameObject* first = FirstTargetable()) target = first->Handle();
}

void Gun::Shoot(GameObject& ball) {
  if (const GameObject* tmpl = GetScene().Get(bullet)) {
    GameObject& shot = GetScene().Instantiate(*tmpl, Object().WorldPosition(), &Object(), 0);
    currentBullet = shot.Handle();
    if (auto* b = shot.GetComponent<GunBullet>()) b->TakeAim(ball);
  }
  isReloading = true;
  Reload();
}

void Gun::DealDamage() {
  GameObject* ball = GetScene().Get(target);
  if (!ball || !settings) return;
  float d = settings->gunDamage + damageIncrease;
  Shrink(*ball, d / 100.0f);
  Report(kWeaponId, double(d));
}

// A wait of zero or less ends on the next fixed step.
void Gun::Reload() {
  float wait = settings ? settings->gunReload - speedIncrease : 0.0f;
  StartRoutine(wait, [this] { isReloading = false; });
}

void Gun::UpgradeDPS() { damageIncrease.Upgrade(); }
void Gun::SetDPS(int32_t level) { damageIncrease.Set(level); }

void Gun::UpgradeRange() { rangeIncrease.Upgrade(); ApplyRange(); }

void Gun::SetRange(int32_t level) { rangeIncrease.Set(level); ApplyRange(); }

void Gun::UpgradeSpeed() { speedIncrease.Upgrade(); }
void Gun::SetSpeed(int32_t level) { speedIncrease.Set(level); }

void Gun::ApplyRange() {
  if (settings) ApplyRadius(settings->gunRange + rangeIncrease);
}

void Gun::AimBarrel(const GameObject& ball) {
  GameObject* barrel = GetScene().Get(barrel_);
  if (!barrel || barrel->ParentHandle() != Object().Handle()) {
    // Found once and kept by handle; a clone copies its original's, hence the check.
    barrel = Object().FindChild(kBarrel);
    barrel_ = barrel ? barrel->Handle() : ObjectHandle{};
  }
  if (!barrel) return;
  Vec3 from = barrel->WorldPosition(), to = ball.WorldPosition();
  if (from.XY() == to.XY()) return;
  // The barrel's picture points along its up axis.
  barrel->SetWorldRotation(std::atan2(to.y - from.y, to.x - from.x) * kRadToDeg - 90.0f);
}

}  // namespace sf
