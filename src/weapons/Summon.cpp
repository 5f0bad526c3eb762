/*
 * Links a summon to its weapon by object handle and component reference together.
 */
#include "weapons/Summon.h"

#include "platform/scene/GameObject.h"
#include "weapons/Summoner.h"

namespace sf {

void Summon::SetSummoner(GameObject& weapon) {
  summoner = weapon.Handle();
  summoner_ = ComponentRef<Summoner>::On(&weapon);
}

}  // namespace sf
