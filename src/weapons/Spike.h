#pragma once
#include <string_view>

#include "weapons/PiercingShot.h"

namespace sf {

struct GameSettings;

/// A spike of a ring: flies straight for spikesLifeTime seconds, hitting each ball it
/// passes once. Each fixed step takes the step's length off `lifeTime`; the spike is
/// removed in the step where it reaches zero or less, whatever it hit.
class Spike : public ComponentBase<Spike, PiercingShot> {
 public:
  static constexpr std::string_view kTypeName = "Spike";

  /// Seconds left to fly.
  float lifeTime = 0;
  const GameSettings* settings = nullptr;

  void Start() override;
  void FixedUpdate(float dt) override;
};

}  // namespace sf
