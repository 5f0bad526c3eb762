/*
 * Supplies the minigun's own numbers to the shared projectile loop: the bonuses set from the
 * levels at Start feed the damage, the radius and the reload.
 */
#include "weapons/Minigun.h"

#include "core/GameSettings.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace sf {

void Minigun::Load(FieldReader& f) { f.Ref("bullet", bullet); }

void Minigun::Start() {
  StartProjectileWeapon();
  SetDPS(Level1(kWeaponId));
  rangeIncrease.Set(Level2(kWeaponId));
  SetSpeed(Level3(kWeaponId));
  ApplyRange();
}

void Minigun::Shoot(GameObject& ball) {
  // With no bullet spawned, currentBullet keeps its old handle, but the kick and the reload still
  // follow.
  if (GameObject* shot = SpawnHoming(bullet, ball)) currentBullet = shot->Handle();
  Kick();
  Reload();
}

void Minigun::DealDamage(GameObject& ball) {
  if (settings) Hit(ball, settings->minigunDamage + damageIncrease, kWeaponId);
}

// Needs settings, which Reload tests before it calls this.
float Minigun::ReloadWait() const { return settings->minigunReload - speedIncrease; }

void Minigun::UpgradeDPS() { damageIncrease.Upgrade(); }
void Minigun::SetDPS(int32_t level) { damageIncrease.Set(level); }
void Minigun::UpgradeRange() { rangeIncrease.Upgrade(); ApplyRange(); }
void Minigun::SetRange(int32_t level) { rangeIncrease.Set(level); ApplyRange(); }
void Minigun::UpgradeSpeed() { speedIncrease.Upgrade(); }
void Minigun::SetSpeed(int32_t level) { speedIncrease.Set(level); }

void Minigun::ApplyRange() {
  if (settings) ApplyRadius(settings->minigunRange + rangeIncrease);
}

}  // namespace sf
