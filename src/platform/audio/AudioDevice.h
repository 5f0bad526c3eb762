#pragma once
#include <string_view>

namespace sf {

/// The two buses every sound goes through; the mixer sets their volumes.
enum class AudioGroup { Music, Effects };

/// Where audio sources send their sounds: the SDL mixer in the window game, a silent
/// recorder in tests. Engines without one connected (ConnectAudioDevice) play nothing.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  /// Starts a clip of the sound bank and returns a voice id (0: nothing plays, as for
  /// a clip the bank lacks). `volume` is the source's own, 0 to 1.
  virtual int Play(std::string_view clip, AudioGroup group, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  /// Linear gain of a bus, 0 (silent) to 1 (full); applies to playing voices too.
  virtual void SetGroupGain(AudioGroup group, float gain) = 0;
  virtual float GroupGain(AudioGroup group) const = 0;
};

}  // namespace sf
