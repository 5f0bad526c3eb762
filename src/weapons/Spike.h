#pragma once
#include <string_view>

#include "weapons/PiercingShot.h"

namespace sf {

struct GameSettings;

/// A spike of a ring: flies straight at 0.08 world units per fixed step for
/// spikesLifeTime seconds, hitting each ball it passes once. Each fixed step takes the
/// step's length off `lifeTime`; the spike is removed in the step where it reaches zero
/// or less, whatever it hit.
class Spike : public ComponentBase<Spike, PiercingShot> {
 public:
  static constexpr std::string_view kTypeName = "Spike";
  static constexpr float kStepDistance = 0.08f;

  /// Seconds left to fly.
  float lifeTime = 0;
  const GameSettings* settings = nullptr;

  Spike() : ComponentBase(kStepDistance) {}
  void Start() override;
  void FixedUpdate(float dt) override;
};

}  // namespace sf
