/*
 * Fires rings of spikes on the projectile weapon's reload cycle. Start restores the track values
 * and takes the base count and radius from the settings; Shoot then asks VolleySize for the ring's
 * size, so a spike upgrade shows from the next volley.
 */
#include "weapons/Spikes.h"

#include "core/GameSettings.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace sf {

void Spikes::Load(FieldReader& f) { f.Ref("spike", spike); }

// The radius is the tuning's and no track changes it.
void Spikes::Start() {
  StartProjectileWeapon();
  SetDPS(Level1(kWeaponId));
  SetSpikes(Level2(kWeaponId));
  SetSpeed(Level3(kWeaponId));
  if (settings) {
    // Holds the base count only; the track's share stays in spikeIncrease and is added per volley.
    // Without settings the base stays 0.
    spikeCount = settings->spikesCount;
    ApplyRadius(settings->spikesRange);
  }
}

void Spikes::Shoot() {
  int32_t n = VolleySize();
  // Eight spikes leave at 0, 45, 90 and so on up to 315 degrees. With n at zero or below the body
  // never runs, so the division by n is not reached.
  for (int32_t i = 0; i < n; ++i)
    if (GameObject* s = Spawn(spike, float(i) * (360.0f / float(n)))) curSpike = s->Handle();
  Kick();
  Reload();
}

void Spikes::DealDamage(GameObject& damagedBall) {
  if (settings) Hit(damagedBall, settings->spikesDamage + damageIncrease, kWeaponId);
}

float Spikes::ReloadWait() const { return settings->spikesReload - speedIncrease; }

void Spikes::UpgradeDPS() { damageIncrease.Upgrade(); }
void Spikes::SetDPS(int32_t level) { damageIncrease.Set(level); }
void Spikes::UpgradeSpikes() { spikeIncrease.Upgrade(); }
void Spikes::SetSpikes(int32_t level) { spikeIncrease.Set(level); }
void Spikes::UpgradeSpeed() { speedIncrease.Upgrade(); }
void Spikes::SetSpeed(int32_t level) { speedIncrease.Set(level); }

}  // namespace sf
