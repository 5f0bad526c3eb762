#include "weapons/Affliction.h"

#include "platform/scene/GameObject.h"

namespace sf {

void Affliction::StartDecay() {
  isDecaying = true;
  timeLeft = FullTime();
}

float Affliction::FullTime() const { return (settings ? BaseTime() : 0.0f) + timeIncrease; }

void Affliction::Start() {
  // The record given by the weapon wins over the engine's.
  const GameSettings* given = settings;
  FindServices();
  if (given) settings = given;
  if (!settings) {
    RunOut();  // nothing to drain with and no time to run out: never linger
    return;
  }
  TakeLevels();
  Scene& scene = GetScene();
  if (const GameObject* t = scene.Get(effect))
    curEffect = scene.Instantiate(*t, Object().WorldPosition(), &Object()).Handle();
}

void Affliction::FixedUpdate(float dt) {
  if (isDecaying) {
    timeLeft -= dt;
    if (timeLeft <= 0) RunOut();
  }
  BoostedHit(Object(), BaseRate(), damageIncrease, damageBoost, WeaponId());
}

void Affliction::RunOut() {
  GetScene().Destroy(curEffect);
  Remove();
}

}  // namespace sf
