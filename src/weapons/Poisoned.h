#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Handle.h"
#include "weapons/WeaponPart.h"

namespace sf {

struct GameSettings;

/// A poisoning: added to a ball by the poison weapon when the ball touches it, and
/// living on the ball (it goes with the ball, not with the weapon). Each fixed step it
/// drains the ball at the boosted rate with base `poisonDPS`; while `isDecaying` its
/// timer runs and at 0 it takes itself and its effect off the ball.
///
/// The upgrade levels of the poison are read once, when the poisoning starts: a level
/// bought later serves the poisonings that start after it. Track 1 adds its step to the
/// rate, track 2 to the time, track 3 to the boost (the catalogue's steps).
class Poisoned : public ComponentBase<Poisoned, WeaponPart> {
 public:
  static constexpr std::string_view kTypeName = "Poisoned";
  static constexpr int32_t kWeaponId = 8;

  /// The timer runs; true from creation, so a first contact already counts down.
  bool isDecaying = true;
  float poisonTime = 0;
  float damageIncrease = 0;
  float timeIncrease = 0;
  float damageBoost = 0;
  /// The effect clone on the ball.
  ObjectHandle curPoisonPS;
  /// The effect template, given by the weapon.
  ObjectHandle poisonPS;

  void SetSettings(const GameSettings* curSettings) { settings = curSettings; }
  void SetPoisonPS(ObjectHandle PS) { poisonPS = PS; }
  /// The timer stands still (during a contact with the weapon).
  void StopDecay() { isDecaying = false; }
  /// The timer runs again from the full time, `poisonTime` of the settings + `timeIncrease`.
  void StartDecay();

  void Start() override;
  void FixedUpdate(float dt) override;

 private:
  void RunOut();
};

}  // namespace sf
