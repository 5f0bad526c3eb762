/*
 * Plays a clip on whichever device is connected at the time, looked up anew for each call. The
 * voice id belongs to that device alone, while the wish to loop is kept apart from it, so a loop
 * can restart on another device.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/SceneContext.h"
#include "platform/scene/FieldReader.h"
#include "platform/audio/SoundSynth.h"

namespace sf {

AudioDevice* AudioSource::Device() const { return GetScene().Context().Find<AudioDevice>(); }

void AudioSource::Play() {
  plays_++;
  // Noted before the device check, so that Resume can start the loop later.
  if (loop) loopWanted_ = true;
  AudioDevice* d = Device();
  if (!d) return;
  // Only a loop replaces its voice. An earlier one-shot plays on, but its id is overwritten, so
  // Stop and IsPlaying concern the latest one.
  if (loop && voice_) d->Stop(voice_);
  voice_ = d->Play(clip, output, volume, loop);
}

void AudioSource::Stop() {
  loopWanted_ = false;
  if (AudioDevice* d = Device(); d && voice_) d->Stop(voice_);
  voice_ = 0;
}

bool AudioSource::IsPlaying() const {
  AudioDevice* d = Device();
  return d && voice_ && d->IsPlaying(voice_);
}

void AudioSource::LeaveDevice(AudioDevice& device) {
  if (voice_) device.Stop(voice_);
  // The wish to loop stays set here, unlike in Stop.
  voice_ = 0;
}

void AudioSource::Resume() {
  AudioDevice* d = Device();
  if (!d || !loop || !loopWanted_ || (voice_ && d->IsPlaying(voice_))) return;
  voice_ = d->Play(clip, output, volume, loop);
}

void AudioSource::Start() {
  if (playOnAwake) Play();
}

void AudioSource::Load(FieldReader& f) {
  clip = f.String("clip");
  if (!SoundSynth::Has(clip)) f.Fail("clip", "'" + clip + "' is not a sound of the game (" + SoundSynth::NameList() + ")");
  output = f.Enum("output", AudioGroup::Effects, {{"music", AudioGroup::Music}, {"effects", AudioGroup::Effects}});
  volume = f.Float("volume", volume);
  if (volume < 0 || volume > 1) f.Fail("volume", "goes from 0 to 1");
  loop = f.Bool("loop", loop);
  playOnAwake = f.Bool("playOnAwake", playOnAwake);
}

}  // namespace sf
