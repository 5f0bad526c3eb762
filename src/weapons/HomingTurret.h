#pragma once

#include "platform/scene/GameObject.h"
#include "weapons/ShotTurret.h"

namespace sf {

/// A shot turret whose shot is one homing bullet at its target (the gun and the
/// minigun). Every fixed step it aims at the targetable ball that has been in its
/// radius longest; a bullet's hit lands on the turret's target when it arrives, if it
/// has one.
///
/// `Kind` supplies what ShotTurret asks for and kKicksOnShot (whether its barrel kicks
/// after each shot).
template <class Kind>
class HomingTurret : public ShotTurret<Kind> {
 public:
  /// Fires one homing bullet at the ball, kicks the barrel for the kinds that kick,
  /// and starts the reload.
  void Shoot(GameObject& ball) {
    if (GameObject* shot = this->SpawnHoming(this->bullet, ball)) this->currentBullet = shot->Handle();
    if constexpr (Kind::kKicksOnShot) this->Kick();
    this->Reload();
  }

 protected:
  void Fire(GameObject& ball) override { Shoot(ball); }
};

}  // namespace sf
