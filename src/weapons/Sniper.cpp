/*
 * Fires single bullets at the target and rolls for a critical on each hit. Shoot spawns the bullet
 * and starts the reload; DealDamage works out the damage when a ball is hit, so an upgrade bought
 * while a bullet is in flight counts for its later hits.
 */
#include "weapons/Sniper.h"

#include "core/GameSettings.h"
#include "platform/Engine.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace sf {

void Sniper::Load(FieldReader& f) { f.Ref("bullet", bullet); }

// The radius trigger and its display keep the template's size.
void Sniper::Start() {
  StartProjectileWeapon();
  SetDPS(Level1(kWeaponId));
  SetSpeed(Level2(kWeaponId));
  SetCrit(Level3(kWeaponId));
}

void Sniper::Shoot() {
  if (GameObject* shot = SpawnTowardsTarget(bullet)) currentBullet = shot->Handle();
  Kick();
  Reload();
}

void Sniper::DealDamage(GameObject& damagedBall) {
  if (!settings) return;
  float d = settings->sniperDamage + damageIncrease;
  float u = GetEngine().GetRandom().Range(0.0f, 1.0f);
  // The draw is made per hit, so one bullet can be critical on some balls and not on others. With
  // d = 10 and critChance 0.2, a draw of 0.15 deals 20 and a draw of 0.2 deals 10; at critChance 0
  // no draw is critical.
  Hit(damagedBall, u < critChance ? 2 * d : d, kWeaponId);
}

float Sniper::ReloadWait() const { return settings->sniperReload - speedIncrease; }

void Sniper::UpgradeDPS() { damageIncrease.Upgrade(); }
void Sniper::SetDPS(int32_t level) { damageIncrease.Set(level); }
void Sniper::UpgradeSpeed() { speedIncrease.Upgrade(); }
void Sniper::SetSpeed(int32_t level) { speedIncrease.Set(level); }
void Sniper::UpgradeCrit() { critChance.Upgrade(); }
void Sniper::SetCrit(int32_t level) { critChance.Set(level); }

}  // namespace sf
