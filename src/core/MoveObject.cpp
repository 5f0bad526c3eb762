#include "core/MoveObject.h"

#include "platform/FieldReader.h"
#include "platform/GameObject.h"

namespace sf {

namespace {
/// Whole steps of `step` that add up to `distance` in floats fall short of it by a few
/// ulps; a remainder this close to one step is one step, so a leg of 1 unit at 0.01 a
/// step takes 100 steps, not 101.
constexpr float kArrivalSlack = 1e-3f;

Vec3 StepTowards(Vec3 from, Vec3 to, float step) {
  float dist = (to - from).Length();
  if (dist <= step * (1 + kArrivalSlack)) return to;
  return from + (to - from) * (step / dist);
}
}  // namespace

void MoveObject::Load(FieldReader& f) { f.Ref("pos2", pos2); }

Vec3 MoveObject::MarkerPosition() const {
  GameObject* marker = GetScene().Get(pos2);
  return marker ? marker->WorldPosition() : pos1;
}

void MoveObject::Start() {
  pos1 = Object().WorldPosition();
  target = MarkerPosition();
}

void MoveObject::FixedUpdate(float dt) {
  Vec3 now = StepTowards(Object().WorldPosition(), target, kStep);
  Object().SetWorldPosition(now);
  if (now == target) target = target == pos1 ? MarkerPosition() : pos1;
}

}  // namespace sf
