/*
 * Strikes one random ball at a time and draws a bolt to it. Start turns the track levels into
 * bonuses before it applies the radius; after that each fixed step picks, checks, strikes and
 * starts the reload, in that order. The target and canAttack carry the state between steps, so a
 * ball picked during the reload is struck once it ends, if it is still live.
 */
#include "weapons/Lightning.h"

#include "core/GameSettings.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "weapons/Bolt.h"
#include "weapons/RandomPick.h"

namespace sf {

void Lightning::Load(FieldReader& f) { f.Ref("bolt", bolt); }

void Lightning::Start() {
  StartWeapon();
  mainCamera_ = ComponentRef<Camera>(FindMainCamera(GetScene()));
  SetDPS(Level1(kWeaponId));
  rangeIncrease.Set(Level2(kWeaponId));
  SetSpeed(Level3(kWeaponId));
  ApplyRange();
}

void Lightning::FixedUpdate(float) {
  if (!settings) return;
  if (PickRandomTarget(*this, target) == RandomPickResult::Cleared)
    if (GameObject* shown = GetScene().Get(curBolt)) GetScene().Destroy(*shown);
  GameObject* ball = GetScene().Get(target);
  if (!ball || !canAttack) return;
  Attack(*ball);
  // Emptied so that the next step draws a new ball; a target that is still live would block the
  // pick.
  target = {};
  canAttack = false;
  // A wait of zero or less ends on the next fixed step.
  StartRoutine(settings->lightningReload - speedIncrease, [this] { canAttack = true; });
}

void Lightning::Attack(GameObject& ball) {
  float d = settings->lightningDamage + damageIncrease;
  Shrink(ball, d / 100.0f);
  Report(kWeaponId, double(damageIncrease + settings->lightningDamage));
  const GameObject* tmpl = GetScene().Get(bolt);
  // Without a template the hit still counts and only the drawing is left out.
  if (!tmpl) return;
  GameObject& drawn = GetScene().Instantiate(*tmpl, Object().WorldPosition(), &Object(), 0);
  curBolt = drawn.Handle();
  if (Bolt* b = drawn.GetComponent<Bolt>()) {
    b->StartObject = Object().Handle();
    b->EndObject = ball.Handle();
    b->UseMainCamera(mainCamera_.Get());
  }
  // The routine holds this bolt's own handle, since curBolt names a newer bolt if another strike
  // comes within the 0.2 s.
  ObjectHandle shown = drawn.Handle();
  StartRoutine(kBoltShown, [this, shown] { GetScene().Destroy(shown); });
}

void Lightning::UpgradeDPS() { damageIncrease.Upgrade(); }
void Lightning::SetDPS(int32_t level) { damageIncrease.Set(level); }

void Lightning::UpgradeRange() {
  rangeIncrease.Upgrade();
  ApplyRange();
}

void Lightning::SetRange(int32_t level) {
  rangeIncrease.Set(level);
  ApplyRange();
}

void Lightning::UpgradeSpeed() { speedIncrease.Upgrade(); }
void Lightning::SetSpeed(int32_t level) { speedIncrease.Set(level); }

void Lightning::ApplyRange() {
  if (settings) ApplyRadius(settings->lightningRange + rangeIncrease);
}

}  // namespace sf
