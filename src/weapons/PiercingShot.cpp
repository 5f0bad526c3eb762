/*
 * Hits the balls found by sweeping the trigger circle along each step's path, and records them so
 * that none is hit twice by the same shot.
 */
#include "weapons/PiercingShot.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "weapons/ProjectileWeapon.h"

namespace sf {

void PiercingShot::Start() {
  StraightShot::Start();
  trigger_ = ComponentRef<CircleCollider>::On(&Object());
}

void PiercingShot::Moved(Vec2 from, Vec2 to) {
  const CircleCollider* trigger = trigger_.Get();
  // A negative layer cannot be shifted into a mask.
  if (!trigger || BallLayer() < 0) return;
  Scene& scene = GetScene();
  for (ObjectHandle h : GetEngine().Physics().SweepCircle(*trigger, from, to, 1u << BallLayer())) {
    // A hit may have ended the shot, and then the balls further along are spared.
    if (!Object().IsAlive()) return;
    if (GameObject* ball = scene.Get(h)) HitBall(*ball);
  }
}

void PiercingShot::HitBall(GameObject& ball) {
  if (std::find(damagedBalls.begin(), damagedBalls.end(), ball.Handle()) != damagedBalls.end()) return;
  if (ProjectileWeapon* weapon = Shooter()) weapon->DealDamage(ball);
  damagedBalls.push_back(ball.Handle());
}

}  // namespace sf
