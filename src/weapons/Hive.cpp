#include "weapons/Hive.h"

#include "core/GameSettings.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "weapons/Bee.h"
#include "weapons/RandomPick.h"

namespace sf {

void Hive::Load(FieldReader& f) { f.Ref("bee", bee); }

void Hive::Start() {
  StartWeapon();
  SetDPS(Level1(kWeaponId));
  SetSpeed(Level2(kWeaponId));
}

// A target picked during the spawn wait is kept through it and gets the next bee.
void Hive::FixedUpdate(float) {
  if (!settings) return;
  PickRandomTarget(*this, target);
  if (!canAttack || !GetScene().Exists(target)) return;
  Attack();
  target = {};
  canAttack = false;
  // A wait of zero or less ends on the next fixed step.
  StartRoutine(settings->hiveSpawnTime - speedIncrease, [this] { canAttack = true; });
}

void Hive::Attack() {
  const GameObject* tmpl = GetScene().Get(bee);
  GameObject* ball = GetScene().Get(target);
  if (!tmpl || !ball) return;
  GameObject& b = GetScene().Instantiate(*tmpl, Object().WorldPosition(), nullptr, 0);
  curBee = b.Handle();
  if (Bee* flier = b.GetComponent<Bee>()) {
    flier->TakeAim(*ball);
    flier->SetParentHive(Object());
  }
}

void Hive::DealDamage(GameObject& ball) {
  if (!settings) return;
  Shrink(ball, (settings->hiveDPS + DPSIncrease) / 10000.0f);
  Report(kWeaponId, double((DPSIncrease + settings->hiveDPS) / 100.0f));
}

void Hive::UpgradeDPS() { DPSIncrease.Upgrade(); }
void Hive::SetDPS(int32_t level) { DPSIncrease.Set(level); }
void Hive::UpgradeSpeed() { speedIncrease.Upgrade(); }
void Hive::SetSpeed(int32_t level) { speedIncrease.Set(level); }

}  // namespace sf
