/*
 * Fills in the summoner's loop for pentagrams: the scene supplies the template, the purchased
 * level sets the damage bonus at start, and the loop then asks for a place, a wait and a drain
 * rate.
 */
#include "weapons/DarkMagic.h"

#include "core/GameSettings.h"
#include "platform/Engine.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace sf {

void DarkMagic::Load(FieldReader& f) { f.Ref("pentagram", pentagram); }

void DarkMagic::Start() {
  StartWeapon();
  SetDPS(Level1(kWeaponId));
}

// Two draws, x first, each uniform in [-1, 1].
Vec3 DarkMagic::SummonPosition(const GameObject& ball) {
  Random& random = GetEngine().GetRandom();
  float dx = random.Range(-1.0f, 1.0f);
  float dy = random.Range(-1.0f, 1.0f);
  Vec3 at = ball.WorldPosition();
  // The ball's depth is kept: draws of 0.5 and -1 beside a ball at (3, 2) give (3.5, 1).
  return {at.x + dx, at.y + dy, at.z};
}

void DarkMagic::Summoned(GameObject& summon, GameObject&) { curPentagram = summon.Handle(); }

float DarkMagic::SpawnWait() const { return settings->darkMagicSpawnTime; }
float DarkMagic::DrainRate() const { return settings->darkMagicDPS + damageIncrease; }

void DarkMagic::UpgradeDPS() { damageIncrease.Upgrade(); }
void DarkMagic::SetDPS(int32_t level) { damageIncrease.Set(level); }

}  // namespace sf
