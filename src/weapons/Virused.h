#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Handle.h"
#include "weapons/WeaponPart.h"

namespace sf {

struct GameSettings;

/// An infection: added to a ball by the virus weapon, or by an infected ball that
/// touches it, and living on the ball. Each fixed step it drains the ball at the
/// boosted rate with base `virusDamage`; while `isDecaying` its timer runs and at 0 it
/// takes itself and its effect off the ball. When the ball begins to touch another ball
/// (a body on the ball layer), that ball is infected too, or, if it already is, its
/// timer stands.
///
/// The upgrade levels of the virus are read once, when the infection starts. Track 1
/// adds its step to the rate, track 2 to the boost, track 3 to the time; the first
/// countdown runs from the settings' `virusTime` without that bonus, which only a
/// StartDecay adds.
class Virused : public ComponentBase<Virused, WeaponPart> {
 public:
  static constexpr std::string_view kTypeName = "Virused";
  static constexpr int32_t kWeaponId = 17;

  float damageIncrease = 0;
  float damageBoost = 0;
  float timeIncrease = 0;
  /// The effect clone on the ball.
  ObjectHandle curVirusPS;
  /// The effect template, given by whoever infected the ball.
  ObjectHandle virusPS;
  /// The timer runs; true from creation.
  bool isDecaying = true;
  float virusTime = 0;

  /// Infects `body`: a new Virused with `PS` and `curSettings`, or, for a body already
  /// infected, its StopDecay().
  static void Infect(GameObject& body, ObjectHandle PS, const GameSettings* curSettings);

  void SetVirusPS(ObjectHandle PS) { virusPS = PS; }
  /// Sets `settings` and the timer to `virusTime` of the settings + `timeIncrease`.
  void SetSettings(const GameSettings* curSettings);
  void StopDecay() { isDecaying = false; }
  /// The timer runs again from the full time, `virusTime` of the settings + `timeIncrease`.
  void StartDecay();

  void Start() override;
  void FixedUpdate(float dt) override;
  void OnCollisionEnter(GameObject& other) override;

 private:
  void RunOut();
  int ballLayer_ = -1;
};

}  // namespace sf
