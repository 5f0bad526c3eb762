/*
 * Picks a target, sends a summon at it and waits before the next, with canAttack as the gate
 * between the steps. Summons call back into DealDamage for their drain.
 */
#include "weapons/Summoner.h"

#include "platform/scene/GameObject.h"
#include "weapons/RandomPick.h"
#include "weapons/Summon.h"

namespace sf {

void Summoner::FixedUpdate(float) {
  if (!settings) return;
  PickRandomTarget(*this, target);
  if (!canAttack || !GetScene().Exists(target)) return;
  Attack();
  target = {};
  // Closed even when Attack found no template and summoned nothing, so the wait runs either way.
  canAttack = false;
  // A wait of zero or less ends on the next fixed step.
  StartRoutine(SpawnWait(), [this] { canAttack = true; });
}

void Summoner::Attack() {
  const GameObject* tmpl = GetScene().Get(SummonTemplate());
  GameObject* ball = GetScene().Get(target);
  if (!tmpl || !ball) return;
  Vec3 at = SummonPosition(*ball);
  GameObject& summon = GetScene().Instantiate(*tmpl, at, nullptr, 0);
  if (Summon* s = summon.GetComponent<Summon>()) s->SetSummoner(Object());
  Summoned(summon, *ball);
}

void Summoner::DealDamage(GameObject& ball) {
  if (!settings) return;
  float rate = DrainRate();
  // A rate of 50 takes 0.005 off the scale and reports 0.5.
  Shrink(ball, rate / 10000.0f);
  Report(WeaponId(), double(rate / 100.0f));
}

}  // namespace sf
