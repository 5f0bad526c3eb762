#include "weapons/Cannon.h"

#include "core/GameSettings.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace sf {

void Cannon::Load(FieldReader& f) { f.Ref("bullet", bullet); }

void Cannon::Start() {
  StartProjectileWeapon();
  SetDPS(Level1(kWeaponId));
  rangeIncrease.Set(Level2(kWeaponId));
  SetSpeed(Level3(kWeaponId));
  ApplyRange();
}

void Cannon::Shoot() {
  if (GameObject* shot = SpawnTowardsTarget(bullet)) currentBullet = shot->Handle();
  Kick();
  Reload();
}

void Cannon::DealDamage(GameObject& damagedBall) {
  if (settings) Hit(damagedBall, settings->cannonDamage + damageIncrease, kWeaponId);
}

float Cannon::ReloadWait() const { return settings->cannonReload - speedIncrease; }

void Cannon::UpgradeDPS() { damageIncrease.Upgrade(); }
void Cannon::SetDPS(int32_t level) { damageIncrease.Set(level); }
void Cannon::UpgradeRange() { rangeIncrease.Upgrade(); ApplyRange(); }
void Cannon::SetRange(int32_t level) { rangeIncrease.Set(level); ApplyRange(); }
void Cannon::UpgradeSpeed() { speedIncrease.Upgrade(); }
void Cannon::SetSpeed(int32_t level) { speedIncrease.Set(level); }

void Cannon::ApplyRange() {
  if (settings) ApplyRadius(settings->cannonRange + rangeIncrease);
}

}  // namespace sf
