/*
 * Fires a fan of pellets at the current target and then starts the reload. Start rebuilds the
 * three track values from their levels, and later upgrades change the same fields, which Shoot,
 * DealDamage and ReloadWait read when they run.
 */
#include "weapons/Shotgun.h"

#include "core/GameSettings.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace sf {

void Shotgun::Load(FieldReader& f) { f.Ref("bullet", bullet); }

// The radius is the tuning's and no track changes it.
void Shotgun::Start() {
  StartProjectileWeapon();
  SetDPS(Level1(kWeaponId));
  SetSpeed(Level2(kWeaponId));
  SetBullets(Level3(kWeaponId));
  if (settings) ApplyRadius(settings->shotgunRange);
}

void Shotgun::Shoot() {
  if (GameObject* ball = GetScene().Get(target)) {
    float aim = AimAngle(*ball);
    // The aim is taken once, so the whole fan shares it: three pellets leave at -15, 0 and 15
    // degrees from it. A count of zero or less spawns none.
    for (int32_t i = 0; i < bulletCount; ++i)
      if (GameObject* pellet = Spawn(bullet, aim + FanAngle(i, bulletCount))) currentBullet = pellet->Handle();
  }
  // Outside the target check, so a shot whose target is gone still starts the reload.
  Kick();
  Reload();
}

void Shotgun::DealDamage(GameObject& target) {
  // Several pellets can reach one ball; once it is dead, the rest neither damage it nor report a
  // hit.
  if (settings && target.IsAlive()) Hit(target, settings->shotgunDamage + damageIncrease, kWeaponId);
}

float Shotgun::ReloadWait() const { return settings->shotgunReload - speedIncrease; }

void Shotgun::UpgradeDPS() { damageIncrease.Upgrade(); }
void Shotgun::SetDPS(int32_t level) { damageIncrease.Set(level); }
void Shotgun::UpgradeSpeed() { speedIncrease.Upgrade(); }
void Shotgun::SetSpeed(int32_t level) { speedIncrease.Set(level); }

void Shotgun::UpgradeBullets() {
  ++bulletIncrease;
  CountBullets();
}

void Shotgun::SetBullets(int32_t level) {
  bulletIncrease = level;
  CountBullets();
}

void Shotgun::CountBullets() { bulletCount = (settings ? settings->shotgunBulletCount : 0) + bulletIncrease; }

}  // namespace sf
