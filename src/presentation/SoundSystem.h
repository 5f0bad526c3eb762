#pragma once
#include <cstdint>
#include <string_view>

#include "platform/Component.h"

namespace sf {

/// The game's sound effects. So far it counts what it was asked to play; the sounds
/// themselves come with the audio backend.
class SoundSystem : public ComponentBase<SoundSystem> {
 public:
  static constexpr std::string_view kTypeName = "SoundSystem";

  /// How many times the ball pop was asked for.
  int64_t ballPopsPlayed = 0;

  /// A ball entered a finish.
  void PlayBallPop() { ballPopsPlayed++; }
};

}  // namespace sf
