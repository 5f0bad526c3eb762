#pragma once

namespace sf {

/// The music and effects switches as the save keeps them. The settings window
/// implements it.
class SoundSwitches {
 public:
  virtual ~SoundSwitches() = default;
  virtual bool GetMusicStatus() const = 0;
  virtual bool GetEffectsStatus() const = 0;
  /// The start-up load: each false value turns its switch off.
  virtual void SetVolume(bool savedMusic, bool savedEffects) = 0;
};

}  // namespace sf
