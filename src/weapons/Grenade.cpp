/*
 * Flies a grenade to a fixed point, then runs its fuse and blast. TakeAim picks the point,
 * FixedUpdate moves the grenade and starts the fuse on landing, and Detonate passes the hits to
 * the launcher. The trigger callbacks keep the list of balls that Detonate reads.
 */
#include "weapons/Grenade.h"

#include <algorithm>

#include "core/Catalogue.h"
#include "core/GameSettings.h"
#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "weapons/Grenades.h"

namespace sf {

namespace {
constexpr float kArrivedSquared = 1e-10f;
constexpr std::string_view kRadiusImage = "RadiusImage";
}  // namespace

void Grenade::TakeAim(GameObject& target) {
  currentTarget = target.Handle();
  Random& random = GetEngine().GetRandom();
  float a = random.Range(-kScatter, kScatter);
  float b = random.Range(-kScatter, kScatter);
  // A copied position, so the flight ignores where the ball goes afterwards.
  currentTargetPos = target.WorldPosition() + Vec3{a, b, 0};
}

void Grenade::Start() {
  FindServices();
  ballLayer_ = GetEngine().Physics().LayerFromName(names::kBallLayer);
  launcher_ = ComponentRef<Grenades>::On(Object().Parent());
  rangeIncrease = float(Level3(Grenades::kWeaponId)) * TrackStep(Grenades::kWeaponId, 2);
  // Read once here, so later upgrades leave this grenade alone; without settings only the track's
  // increase counts.
  radius_ = (settings ? settings->grenadesDamageRange : 0.0f) + rangeIncrease;
  if (auto* trigger = Object().GetComponent<CircleCollider>()) trigger->SetRadius(radius_);
  if (GameObject* image = Object().FindChild(kRadiusImage)) radiusImage_ = image->Handle();
}

void Grenade::FixedUpdate(float) {
  if (!isDetonating) {
    Vec3 at = Object().WorldPosition();
    Vec2 to = currentTargetPos.XY();
    Vec2 d = to - at.XY();
    float dist = d.Length();
    // Snapping within the last step prevents overshoot and a division by zero at distance 0. From
    // 0.12 away the distances left are 0.07, 0.02, then 0.
    Vec2 next = dist <= kStepDistance ? to : at.XY() + d * (kStepDistance / dist);
    Object().SetWorldPosition({next.x, next.y, at.z});
    // Still in flight: the return also holds back the picture's growth below.
    if ((to - next).LengthSquared() >= kArrivedSquared) return;
    // Set before the fuse so that later steps skip the flight and cannot start a second one.
    isDetonating = true;
    StartRoutine(kFuse, [this] { Detonate(); });
  }
  if (GameObject* image = GetScene().Get(radiusImage_)) {
    Vec3 s = image->LocalScale();
    image->SetLocalScale({s.x + radius_ / 100.0f, s.y + radius_ / 100.0f, s.z});
  }
}

// Every ball inside at this moment is hit once, targetable or not.
void Grenade::Detonate() {
  Grenades* launcher = launcher_.Get();
  // Looped over as a copy, so a trigger exit during the hits could not invalidate the iteration.
  std::vector<ObjectHandle> inside = ballsInRange;
  for (ObjectHandle h : inside)
    if (GameObject* ball = GetScene().Get(h); ball && launcher) launcher->DealDamage(*ball);
  if (launcher) launcher->ShowBlast(Object().WorldPosition().XY(), radius_);
  GetScene().Destroy(Object());
}

void Grenade::OnTriggerEnter(GameObject& other) {
  if (other.Layer() != ballLayer_) return;
  // Listing a ball once keeps it to a single hit, and lets one exit remove it fully.
  if (std::find(ballsInRange.begin(), ballsInRange.end(), other.Handle()) == ballsInRange.end())
    ballsInRange.push_back(other.Handle());
}

void Grenade::OnTriggerExit(GameObject& other) {
  if (other.Layer() != ballLayer_) return;
  auto it = std::find(ballsInRange.begin(), ballsInRange.end(), other.Handle());
  if (it != ballsInRange.end()) ballsInRange.erase(it);
}

}  // namespace sf
