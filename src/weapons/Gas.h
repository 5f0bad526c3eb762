#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Handle.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/ComponentRef.h"
#include "weapons/BoostedDrainWeapon.h"

namespace sf {


/// The gas weapon: a solid contact of any body with its own body releases the cloud
/// (the particle effect on the child "GasCloud"); while the cloud is out, every
/// targetable ball in the radius is drained each fixed step, harder the more it has
/// already lost. The cloud lingers 1.0 s after the last contact ends.
///
/// Upgrade tracks (their steps are the catalogue's): 1 damage rate, 2 range (which also
/// lengthens the cloud's particle lifetime by 0.7 s a level), 3 damage boost.
class Gas : public BoostedDrainWeapon<Gas> {
 public:
  static constexpr std::string_view kTypeName = "Gas";
  static constexpr int32_t kWeaponId = 1;
  /// Seconds the cloud stays out after the last contact ended.
  static constexpr float kLinger = 1.0f;

  bool isActive = false;
  bool isDamaging = false;
  float inactiveTime = 0;

  void Start() override;
  void FixedUpdate(float dt) override;
  // No layer test: whatever the scene lets touch the body releases the gas.
  void OnCollisionEnter(GameObject& other) override { Touched(); }
  void OnCollisionStay(GameObject& other) override { Touched(); }
  void OnCollisionExit(GameObject& other) override { isActive = false; }

  /// The cloud effect, or null when the template has none.
  ParticleSystem* Cloud() const;

 private:
  void Touched();
  void Drain();
  void UpdateCloud(float dt);
  void ApplyRange() override;

  ComponentRef<ParticleSystem> cloud_;
};

}  // namespace sf
