#pragma once
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

/// What the poisoning and the infection share: their effect clone on the ball and the
/// end of their timers.
namespace sf::affliction {

/// Step lengths summed in single precision fall short by a few ulps (150 steps of
/// 0.02 s from 3.0 s leave about 1e-6); within this much a timer counts as run out.
constexpr float kTimeTolerance = 1e-5f;

inline bool TimeIsUp(float secondsLeft) { return secondsLeft <= kTimeTolerance; }

/// Clones the effect template as a child of the ball, at its centre; none when there
/// is no template.
inline ObjectHandle CloneEffect(GameObject& ball, ObjectHandle effect) {
  Scene& scene = ball.GetScene();
  const GameObject* t = scene.Get(effect);
  if (!t) return {};
  return scene.Instantiate(*t, ball.WorldPosition(), &ball).Handle();
}

}  // namespace sf::affliction
