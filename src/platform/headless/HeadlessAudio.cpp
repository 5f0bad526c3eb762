/*
 * Keeps a history entry and a fresh voice number for each known clip and produces no sound. An
 * unknown clip leaves no trace and returns 0, which no voice gets because numbering starts at 1.
 */
#include "platform/headless/HeadlessAudio.h"

#include <algorithm>

#include "platform/audio/SoundSynth.h"

namespace sf {

int HeadlessAudio::Play(std::string_view clip, AudioGroup group, float volume, bool loop) {
  if (!SoundSynth::Has(clip)) return 0;
  // The group gain is stored as it stands now, so a later SetGroupGain does not change whether
  // this entry counts as audible.
  history_.push_back({std::string(clip), group, volume, GroupGain(group), loop});
  int voice = nextVoice_++;
  if (loop) looping_.push_back(voice);
  return voice;
}

void HeadlessAudio::Stop(int voice) { std::erase(looping_, voice); }

bool HeadlessAudio::IsPlaying(int voice) const {
  return std::find(looping_.begin(), looping_.end(), voice) != looping_.end();
}

void HeadlessAudio::SetGroupGain(AudioGroup group, float gain) { gains_[int(group)] = gain; }
float HeadlessAudio::GroupGain(AudioGroup group) const { return gains_[int(group)]; }

int HeadlessAudio::CountOf(std::string_view clip) const {
  return int(std::count_if(history_.begin(), history_.end(), [&](const Played& p) { return p.clip == clip; }));
}

int HeadlessAudio::AudibleCountOf(std::string_view clip) const {
  return int(std::count_if(history_.begin(), history_.end(),
                           [&](const Played& p) { return p.clip == clip && p.Audible(); }));
}

}  // namespace sf
