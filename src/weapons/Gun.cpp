#include "weapons/Gun.h"

#include <cmath>

#include "core/GameSettings.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace sf {

void Gun::Load(FieldReader& f) { f.Ref("bullet", bullet); }

void Gun::Start() {
  StartProjectileWeapon();
  SetDPS(Level1(kWeaponId));
  rangeIncrease.Set(Level2(kWeaponId));
  SetSpeed(Level3(kWeaponId));
  ApplyRange();
}

void Gun::Shoot(GameObject& ball) {
  if (GameObject* shot = SpawnHoming(bullet, ball)) currentBullet = shot->Handle();
  Reload();
}

void Gun::DealDamage(GameObject& ball) {
  if (settings) Hit(ball, settings->gunDamage + damageIncrease, kWeaponId);
}

float Gun::ReloadWait() const { return settings->gunReload - speedIncrease; }

float Gun::BarrelAngle(Vec2 from, Vec2 to) const {
  return std::atan2(to.y - from.y, to.x - from.x) * kRadToDeg - 90.0f;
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

}  // namespace sf
