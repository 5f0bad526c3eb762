#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Handle.h"
#include "weapons/Affliction.h"

namespace sf {

struct GameSettings;

/// An infection: added to a ball by the virus weapon, or by an infected ball that
/// touches it. It drains at the boosted rate with base `virusDamage`. When the ball
/// begins to touch another ball (a body on the ball layer), that ball is infected too,
/// or, if it already is, its timer stands.
///
/// Levels of the virus: track 1 adds its step to the rate, track 2 to the boost, track
/// 3 to the time; the first countdown runs from the settings' `virusTime` without
/// that bonus, which only a StartDecay adds.
class Virused final : public ComponentBase<Virused, Affliction> {
 public:
  static constexpr std::string_view kTypeName = "Virused";
  static constexpr int32_t kWeaponId = 17;

  /// Infects `body` with `PS` and `curSettings`, or stands its infection's timer.
  static void Infect(GameObject& body, ObjectHandle PS, const GameSettings* curSettings) {
    Afflict<Virused>(body, PS, curSettings);
  }

  /// Sets `settings` and the timer to `virusTime` of the settings + `timeIncrease`.
  void SetSettings(const GameSettings* curSettings) override;
  void OnCollisionEnter(GameObject& other) override;

 protected:
  void TakeLevels() override;
  float BaseTime() const override;
  float BaseRate() const override;
  int32_t WeaponId() const override { return kWeaponId; }

 private:
  int ballLayer_ = -1;
};

}  // namespace sf
