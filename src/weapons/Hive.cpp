/*
 * Fills in the summoner's loop for bees: each one starts at the hive and is handed its ball, while
 * the purchased levels adjust the wait and the drain rate.
 */
#include "weapons/Hive.h"

#include "core/GameSettings.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "weapons/Bee.h"

namespace sf {

void Hive::Load(FieldReader& f) { f.Ref("bee", bee); }

void Hive::Start() {
  StartWeapon();
  SetDPS(Level1(kWeaponId));
  SetSpeed(Level2(kWeaponId));
}

// The bee leaves from the hive and flies to its ball.
Vec3 Hive::SummonPosition(const GameObject&) { return Object().WorldPosition(); }

void Hive::Summoned(GameObject& summon, GameObject& ball) {
  curBee = summon.Handle();
  // Without this call the bee would not learn its ball; a summon lacking a Bee is only recorded.
  if (Bee* flier = summon.GetComponent<Bee>()) flier->TakeAim(ball);
}

// The bonus is subtracted: a 3 second base with an increase of 0.5 waits 2.5.
float Hive::SpawnWait() const { return settings->hiveSpawnTime - speedIncrease; }
float Hive::DrainRate() const { return settings->hiveDPS + DPSIncrease; }

void Hive::UpgradeDPS() { DPSIncrease.Upgrade(); }
void Hive::SetDPS(int32_t level) { DPSIncrease.Set(level); }
void Hive::UpgradeSpeed() { speedIncrease.Upgrade(); }
void Hive::SetSpeed(int32_t level) { speedIncrease.Set(level); }

}  // namespace sf
