#include "weapons/Grenades.h"

#include <cmath>

#include "core/GameSettings.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "weapons/Grenade.h"

namespace sf {

namespace {
/// Blast particles at a radius of one world unit; more for a wider blast.
constexpr float kBlastParticlesPerUnit = 28.0f;
}  // namespace

void Grenades::Load(FieldReader& f) { f.Ref("grenade", grenade); }

// The radius is the tuning's and no track changes it.
void Grenades::Start() {
  StartProjectileWeapon();
  SetDPS(Level1(kWeaponId));
  SetSpeed(Level2(kWeaponId));
  if (settings) ApplyRadius(settings->grenadesRange);
  if (GameObject* blast = Object().FindChild("Blast")) blast_ = blast->Handle();
}

void Grenades::Shoot() {
  if (GameObject* ball = GetScene().Get(target))
    if (GameObject* g = Spawn(grenade)) {
      currentGrenade = g->Handle();
      if (auto* thrown = g->GetComponent<Grenade>()) thrown->TakeAim(*ball);
    }
  Kick();
  Reload();
}

void Grenades::DealDamage(GameObject& damagedBall) {
  if (settings) Hit(damagedBall, settings->grenadesDamage + damageIncrease, kWeaponId);
}

void Grenades::ShowBlast(Vec2 at, float radius) {
  GameObject* blast = GetScene().Get(blast_);
  ParticleSystem* particles = blast ? blast->GetComponent<ParticleSystem>() : nullptr;
  if (!particles) return;
  blast->SetWorldPosition({at.x, at.y, blast->WorldPosition().z});
  // Particles that fly out for their lifetime reach the blast's edge.
  particles->startSpeed = radius / std::max(particles->startLifetime, 0.05f);
  particles->Emit(int(std::ceil(kBlastParticlesPerUnit * std::max(radius, 0.3f))));
}

float Grenades::ReloadWait() const { return settings->grenadesReload - speedIncrease; }

void Grenades::UpgradeDPS() { damageIncrease.Upgrade(); }
void Grenades::SetDPS(int32_t level) { damageIncrease.Set(level); }
void Grenades::UpgradeSpeed() { speedIncrease.Upgrade(); }
void Grenades::SetSpeed(int32_t level) { speedIncrease.Set(level); }

}  // namespace sf
