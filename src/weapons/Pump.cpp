/*
 * Hooks each body that touches the pump and drains it until its time is up. A contact appends one
 * entry to four parallel lists, FixedUpdate walks them by a shared index, and Drop takes an entry
 * out of all four, so they must always change together.
 */
#include "weapons/Pump.h"

#include <algorithm>

#include "core/GameSettings.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace sf {

namespace {
/// Room kept in the lists, so that hooking a ball seldom allocates.
constexpr size_t kListReserve = 16;
}  // namespace

void Pump::Load(FieldReader& f) { f.Ref("hose", hose); }

void Pump::Start() {
  FindServices();
  SetDPS(Level1(kWeaponId));
  SetBoost(Level2(kWeaponId));
  SetTime(Level3(kWeaponId));
  times.reserve(kListReserve);
  hoses.reserve(kListReserve);
  targets.reserve(kListReserve);
  hoseLines_.reserve(kListReserve);
}

void Pump::OnCollisionEnter(GameObject& other) {
  if (std::find(targets.begin(), targets.end(), other.Handle()) != targets.end()) return;
  ObjectHandle h;
  ComponentRef<LineRenderer> line;
  if (const GameObject* t = GetScene().Get(hose)) {
    GameObject& clone = GetScene().Instantiate(*t, Object().WorldPosition(), &Object());
    h = clone.Handle();
    line = ComponentRef<LineRenderer>::On(&clone);
  }
  // Without a template the entry still goes in, with an empty hose and line: the ball is drained
  // unseen and the lists stay the same length.
  targets.push_back(other.Handle());
  hoses.push_back(h);
  times.push_back(timeIncrease + kHoseTime);
  hoseLines_.push_back(line);
}

void Pump::FixedUpdate(float dt) {
  if (!settings) return;
  Scene& scene = GetScene();
  Vec2 from = Object().WorldPosition().XY();
  for (size_t i = 0; i < targets.size();) {
    GameObject* ball = scene.Get(targets[i]);
    if (!ball || !(times[i] > 0)) {
      Drop(i);
      // The index stays put, because Drop has moved the next entry into this place.
      continue;
    }
    // Time is taken off before the hit but tested only at the next step: an entry with 0.01 s left
    // still gets a whole hit in a 0.02 s step.
    times[i] -= dt;
    BoostedHit(*ball, settings->pumpDamage, DPSIncrease, damageBoost, kWeaponId);
    if (LineRenderer* line = hoseLines_[i].Get()) {
      line->SetPosition(0, from);
      line->SetPosition(1, ball->WorldPosition().XY());
    }
    ++i;
  }
}

void Pump::Drop(size_t i) {
  GetScene().Destroy(hoses[i]);
  times.erase(times.begin() + ptrdiff_t(i));
  hoses.erase(hoses.begin() + ptrdiff_t(i));
  targets.erase(targets.begin() + ptrdiff_t(i));
  hoseLines_.erase(hoseLines_.begin() + ptrdiff_t(i));
}

}  // namespace sf
