#include "weapons/RandomPick.h"

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"

namespace sf {

RandomPickResult PickRandomTarget(const Weapon& weapon, ObjectHandle& target) {
  const auto& list = weapon.ballsInRadius;
  Scene& scene = weapon.GetScene();
  if (list.empty() || scene.Exists(target)) return RandomPickResult::Kept;
  int index = weapon.GetEngine().GetRandom().Range(0, int(list.size()));
  ObjectHandle picked = list[size_t(index)];
  const GameObject* ball = scene.Get(picked);
  target = ball && weapon.IsTargetable(*ball) ? picked : ObjectHandle{};
  // A ball removed this step is still listed until its leave report: no pick then.
  if (!ball) return RandomPickResult::Kept;
  return target.IsNull() ? RandomPickResult::Cleared : RandomPickResult::Picked;
}

}  // namespace sf
