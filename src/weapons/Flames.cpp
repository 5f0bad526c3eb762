#include "weapons/Flames.h"

#include <algorithm>
#include <cmath>

#include "core/GameSettings.h"
#include "platform/base/BitCopy.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"

namespace sf {

namespace {
constexpr float kBaseWidth = 1.0f;
constexpr float kBaseLength = 2.0f;
constexpr float kBaseOffset = 0.5f;
constexpr float kBaseLifetime = 0.3f;
constexpr size_t kListReserve = 64;
}  // namespace

void Flames::Start() {
  FindServices();
  ballsInRadius.reserve(kListReserve);
  SetDPS(Level1(kWeaponId));
  rangeIncrease.Set(Level2(kWeaponId));
  areaIncrease.Set(Level3(kWeaponId));
  // Runs once both tracks are set, because the capsule's size needs both.
  Reshape();
}

void Flames::OnTriggerEnter(GameObject& other) { ballsInRadius.push_back(other.Handle()); }

void Flames::OnTriggerExit(GameObject& other) {
  auto it = std::find(ballsInRadius.begin(), ballsInRadius.end(), other.Handle());
  if (it != ballsInRadius.end()) ballsInRadius.erase(it);
}

void Flames::StartFiring(GameObject& target) {
  currentTarget = target.Handle();
  isFiring = true;
  // Playing again would restart the effect's cycle every step.
  if (ParticleSystem* p = Effect(); p && !p->IsPlaying()) p->Play();
}

void Flames::StopFiring() {
  isFiring = false;
  if (ParticleSystem* p = Effect()) p->Stop();
}

void Flames::FixedUpdate(float) {
  if (!isFiring || !settings) return;
  TurnToTarget();
  Burn();
}

// A target that no longer exists leaves the flame where it points. The capsule turns
// with the flame, and each turn rebuilds it in the weapon's body: a flame that already
// points the right way (a target at rest) is left alone.
void Flames::TurnToTarget() {
  GameObject* ball = GetScene().Get(currentTarget);
  if (!ball) return;
  GameObject& o = Object();
  Vec3 from = o.WorldPosition(), to = ball->WorldPosition();
  if (from.XY() == to.XY()) return;
  float degrees = std::atan2(to.y - from.y, to.x - from.x) * kRadToDeg - 90.0f;
  // The local angle SetWorldRotation would give.
  const GameObject* parent = o.Parent();
  Vec3 e = o.LocalEuler();
  float local = degrees - (parent ? parent->WorldRotation() : 0.0f);
  if (BitCopy<uint32_t>(local) != BitCopy<uint32_t>(e.z)) o.SetLocalEuler({e.x, e.y, local});
}

void Flames::Burn() {
  float rate = settings->flamethrowerDPS + DPSIncrease;
  double reported = double((DPSIncrease + settings->flamethrowerDPS) / 100.0f);
  Scene& scene = GetScene();
  for (ObjectHandle h : ballsInRadius)
    if (GameObject* body = scene.Get(h)) {
      // The shrink is a hundredth of the reported hit: a rate of 50 shrinks by 0.005 and reports
      // 0.5 each step.
      Shrink(*body, rate / 10000.0f);
      Report(kWeaponId, reported);
    }
}

void Flames::UpgradeDPS() { DPSIncrease.Upgrade(); }
void Flames::SetDPS(int32_t level) { DPSIncrease.Set(level); }

void Flames::UpgradeRange() { rangeIncrease.Upgrade(); Reshape(); }

void Flames::SetRange(int32_t level) { rangeIncrease.Set(level); Reshape(); }

void Flames::UpgradeArea() { areaIncrease.Upgrade(); ResizeArea(); }

void Flames::SetArea(int32_t level) { areaIncrease.Set(level); ResizeArea(); }

void Flames::Reshape() {
  ResizeArea();
  // Half the added length goes into the offset, so the near end stays put: an increase of 0.5
  // gives length 2.5 centred at 0.75, still starting at -0.5.
  if (CapsuleCollider* c = Capsule()) c->SetOffset({0, kBaseOffset + 0.5f * rangeIncrease});
  if (ParticleSystem* p = Effect()) p->startLifetime = kBaseLifetime + kBaseLifetime * rangeIncrease;
}

void Flames::ResizeArea() {
  if (CapsuleCollider* c = Capsule()) c->SetSize({kBaseWidth + areaIncrease, kBaseLength + rangeIncrease});
}

// Found once; a clone copies the references of its original, so each is checked to be
// on this object before use.
CapsuleCollider* Flames::Capsule() const {
  if (capsule_.Handle() != Object().Handle()) capsule_ = ComponentRef<CapsuleCollider>::On(&Object());
  return capsule_.Get();
}
ParticleSystem* Flames::Effect() const {
  if (effect_.Handle() != Object().Handle()) effect_ = ComponentRef<ParticleSystem>::On(&Object());
  return effect_.Get();
}

}  // namespace sf
