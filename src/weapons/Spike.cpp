/*
 * Runs a countdown ahead of PiercingShot's own step, so the step that removes the spike no longer
 * moves it.
 */
#include "weapons/Spike.h"

#include "core/GameSettings.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"

namespace sf {

void Spike::Start() {
  PiercingShot::Start();
  settings = GetEngine().Find<const GameSettings>();
  lifeTime = settings ? settings->spikesLifeTime : 0.0f;
}

void Spike::FixedUpdate(float dt) {
  // With 0.05 s left and steps of 0.02 s, the spike moves twice more and goes in the third step.
  lifeTime -= dt;
  if (lifeTime <= 0) {
    GetScene().Destroy(Object());
    return;
  }
  PiercingShot::FixedUpdate(dt);
}

}  // namespace sf
