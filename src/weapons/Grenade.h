#pragma once
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Handle.h"
#include "weapons/WeaponPart.h"

namespace sf {

class Grenades;

/// A thrown grenade, a child of its launcher. It flies at 0.05 world units per fixed
/// step to a fixed aim point (its target's position at the throw, give or take up to
/// one unit in x and y), lands there and, one second later, hits every ball inside its
/// blast and is removed.
///
/// Its own circle trigger, of radius R = grenadesDamageRange + the track-3 step x level
/// of the launcher kind when the grenade starts, keeps `ballsInRange` from the start:
/// balls that enter, in flight or after landing, are listed once; balls that leave are
/// taken off. From the landing step on, the child "RadiusImage" grows by R/100 of scale
/// each fixed step. A grenade whose aimed ball is gone still lands and goes off.
class Grenade : public ComponentBase<Grenade, WeaponPart> {
 public:
  static constexpr std::string_view kTypeName = "Grenade";
  static constexpr float kStepDistance = 0.05f;
  /// Seconds from landing to the blast.
  static constexpr float kFuse = 1.0f;
  /// How far the aim point may lie from the target, in x and in y.
  static constexpr float kScatter = 1.0f;

  bool isDetonating = false;
  float rangeIncrease = 0;
  ObjectHandle currentTarget;
  Vec3 currentTargetPos;
  std::vector<ObjectHandle> ballsInRange;

  /// Aims at the ball: the aim point is its position now plus a uniform offset of up to
  /// one unit in x and in y.
  void TakeAim(GameObject& target);
  /// The blast radius this grenade started with.
  float BlastRadius() const { return radius_; }

  void Start() override;
  void FixedUpdate(float dt) override;
  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerExit(GameObject& other) override;

 private:
  /// The fuse: one second after landing, the hits and the removal.
  void Detonate();

  float radius_ = 0;
  int ballLayer_ = -1;
  ObjectHandle radiusImage_;
  ComponentRef<Grenades> launcher_;
};

}  // namespace sf
