#include "core/MoveObject.h"

#include <cmath>

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace sf {

namespace {
/// A leg whose length is within this of whole steps ends on its last whole step: the
/// ends of a 1-unit leg stored as floats far from the origin may lie a few
/// millionths more than 1 apart, which must not cost a 101st step.
constexpr double kArrivalSlack = 1e-4;

double Length(Vec3 v) { return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z); }
}  // namespace

void MoveObject::Load(FieldReader& f) { f.Ref("pos2", pos2); }

Vec3 MoveObject::MarkerPosition() const {
  GameObject* marker = GetScene().Get(pos2);
  return marker ? marker->WorldPosition() : pos1;
}

void MoveObject::Start() {
  pos1 = Object().WorldPosition();
  target = MarkerPosition();
  BeginLeg();
}

void MoveObject::BeginLeg() {
  legStart_ = Object().WorldPosition();
  legSteps_ = 0;
  legLength_ = -1;
}

void MoveObject::FixedUpdate(float dt) {
  Vec3 leg = target - legStart_;
  if (legLength_ < 0 || !(measuredTarget_ == target)) {
    legLength_ = Length(leg);
    measuredTarget_ = target;
  }
  double length = legLength_;
  double travelled = double(++legSteps_) * kStep;
  if (travelled < length - kArrivalSlack) {
    double t = travelled / length;
    Object().SetWorldPosition({float(legStart_.x + leg.x * t), float(legStart_.y + leg.y * t),
                               float(legStart_.z + leg.z * t)});
    return;
  }
  Object().SetWorldPosition(target);
  target = target == pos1 ? MarkerPosition() : pos1;
  BeginLeg();
}

}  // namespace sf
