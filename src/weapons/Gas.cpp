#include "weapons/Gas.h"

#include "core/Catalogue.h"
#include "core/GameSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace sf {

namespace {
/// Particle seconds added per world unit of range bought.
constexpr float kCloudLifetimePerRange = 7.0f;
/// Step lengths summed in single precision fall short by a few ulps (fifty 0.02 s steps
/// add up to 0.9999996 s); within this much the linger counts as over.
constexpr float kTimeTolerance = 1e-5f;
}  // namespace

void Gas::Start() {
  StartWeapon();
  cloud_ = ComponentRef<ParticleSystem>::On(Object().FindChild(names::kGasCloud));
  StartTracks();
}

void Gas::Touched() {
  isActive = true;
  inactiveTime = 0;
}

// The drain begins the step after the one that released the cloud, and its last step
// is the one in which the linger runs out.
void Gas::FixedUpdate(float dt) {
  if (!settings) return;
  if (isDamaging) Drain();
  UpdateCloud(dt);
}

void Gas::Drain() {
  Scene& scene = GetScene();
  for (ObjectHandle h : ballsInRadius)
    if (GameObject* ball = scene.Get(h); ball && IsTargetable(*ball))
      BoostedHit(*ball, settings->gasDPS, DPSIncrease, damageBoost, kWeaponId);
}

void Gas::UpdateCloud(float dt) {
  ParticleSystem* cloud = Cloud();
  if (isActive) {
    inactiveTime = 0;
    if (cloud && !cloud->IsPlaying()) {
      cloud->Play();
      isDamaging = true;
    }
  } else if (cloud && cloud->IsPlaying()) {
    inactiveTime += dt;
    if (inactiveTime >= kLinger - kTimeTolerance) {
      inactiveTime = 0;
      cloud->Stop();
      cloud->Clear();
      isDamaging = false;
    }
  }
}

ParticleSystem* Gas::Cloud() const { return cloud_.Get(); }

void Gas::ApplyRange() {
  if (!settings) return;
  ApplyRadius(settings->gasRange + rangeIncrease);
  if (ParticleSystem* cloud = Cloud())
    cloud->startLifetime = settings->gasRange + kCloudLifetimePerRange * rangeIncrease;
}

}  // namespace sf
