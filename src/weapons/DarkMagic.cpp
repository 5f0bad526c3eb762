/*
 * Lays a pentagram near a randomly picked ball, then waits before laying another. FixedUpdate
 * picks the target and, while canAttack is set, calls Attack, which spawns the clone and hands it
 * this weapon. DealDamage shrinks a ball and reports the damage under this weapon's id.
 */
#include "weapons/DarkMagic.h"

#include "core/GameSettings.h"
#include "platform/Engine.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "weapons/Pentagram.h"
#include "weapons/RandomPick.h"

namespace sf {

void DarkMagic::Load(FieldReader& f) { f.Ref("pentagram", pentagram); }

void DarkMagic::Start() {
  StartWeapon();
  SetDPS(Level1(kWeaponId));
}

// A target picked during the spawn wait is kept through it and gets the next pentagram.
void DarkMagic::FixedUpdate(float) {
  if (!settings) return;
  PickRandomTarget(*this, target);
  if (!canAttack || !GetScene().Exists(target)) return;
  Attack();
  target = {};
  canAttack = false;
  // A wait of zero or less ends on the next fixed step.
  StartRoutine(settings->darkMagicSpawnTime, [this] { canAttack = true; });
}

void DarkMagic::Attack() {
  const GameObject* tmpl = GetScene().Get(pentagram);
  GameObject* ball = GetScene().Get(target);
  if (!tmpl || !ball) return;
  Random& random = GetEngine().GetRandom();
  // Drawing x and y in separate statements fixes their order, which inside one call's arguments
  // would be unspecified.
  float dx = random.Range(-1.0f, 1.0f);
  float dy = random.Range(-1.0f, 1.0f);
  Vec3 at = ball->WorldPosition();
  GameObject& p = GetScene().Instantiate(*tmpl, {at.x + dx, at.y + dy, at.z}, nullptr, 0);
  curPentagram = p.Handle();
  if (Pentagram* laid = p.GetComponent<Pentagram>()) laid->SetParentDarkMagic(Object());
}

void DarkMagic::DealDamage(GameObject& ball) {
  if (!settings) return;
  // The reported figure is 100 times the shrink amount: a sum of 50 shrinks by 0.005 and reports
  // 0.5.
  Shrink(ball, (settings->darkMagicDPS + damageIncrease) / 10000.0f);
  Report(kWeaponId, double((damageIncrease + settings->darkMagicDPS) / 100.0f));
}

void DarkMagic::UpgradeDPS() { damageIncrease.Upgrade(); }
void DarkMagic::SetDPS(int32_t level) { damageIncrease.Set(level); }

}  // namespace sf
