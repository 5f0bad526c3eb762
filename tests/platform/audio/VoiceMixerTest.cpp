// The mixer behind the speakers: voice limits, the limiter and clean loops and fades.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/VoiceMixer.h"

using namespace sf;

namespace {

// Samples are interleaved stereo, two per frame, hence frames * 2. Each call moves the mixer on,
// so successive calls return consecutive stretches of sound.
std::vector<int16_t> MixFrames(VoiceMixer& m, size_t frames) {
  std::vector<int16_t> out(frames * 2);
  m.Mix(out.data(), frames);
  return out;
}

// Widening to int before std::abs keeps the lowest sample, -32768, representable as 32768.
int Peak(const std::vector<int16_t>& s) {
  int p = 0;
  for (int16_t v : s) p = std::max(p, std::abs(int(v)));
  return p;
}

/// The largest step between neighbouring frames of one channel.
int LargestStep(const std::vector<int16_t>& s) {
  int step = 0;
  // Left and right alternate, so the same channel's previous sample lies two back. Fewer than two
  // frames give 0.
  for (size_t i = 2; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 2]));
  return step;
}

}  // namespace

TEST(VoiceMixer, ManyPopsAtOnceKeepFourVoicesAndNeverReachFullScale) {
  VoiceMixer m(22050);
  for (int i = 0; i < 30; ++i) m.Play("ballPop", AudioGroup::Effects, 1, false);
  for (int i = 0; i < 10; ++i) m.Play("coin", AudioGroup::Effects, 1, false);
  EXPECT_EQ(m.VoicesOf("ballPop"), VoiceMixer::kVoicesPerClip);
  EXPECT_EQ(m.VoicesOf("coin"), VoiceMixer::kVoicesPerClip);
  EXPECT_LE(m.ActiveVoices(), VoiceMixer::kMaxVoices);
  int peak = 0;
  // Twenty buffers of 512 frames are 10240 frames, a little under half a second at 22050 Hz.
  for (int buffer = 0; buffer < 20; ++buffer) peak = std::max(peak, Peak(MixFrames(m, 512)));
  EXPECT_GT(peak, 32767 / 4) << "they are heard";
  EXPECT_LE(peak, int(VoiceMixer::kCeiling * 32767) + 1) << "and held under the ceiling";
}

TEST(VoiceMixer, AQuietSoundPassesUntouchedAndALoudMixStaysUnderTheCeiling) {
  VoiceMixer quiet(22050);
  quiet.Play("coin", AudioGroup::Effects, 0.5f, false);
  // Made at the mixer's own rate, so its samples line up one for one with the mixed output.
  SoundClip coin = SoundSynth::Make("coin", 22050);
  std::vector<int16_t> out = MixFrames(quiet, coin.Frames());
  int worst = 0;
  for (size_t i = 0; i < out.size(); ++i) worst = std::max(worst, std::abs(out[i] - int(std::lround(coin.samples[i] * 0.5))));
  // One unit of slack allows for a different rounding of the halved sample.
  EXPECT_LE(worst, 1);
  EXPECT_EQ(quiet.LimiterGain(), 1);

  VoiceMixer loud(22050);
  for (const char* clip : {"ballPop", "coin", "weaponSet", "whoosh"})
    for (int i = 0; i < 4; ++i) loud.Play(clip, AudioGroup::Effects, 1, false);
  loud.SetGroupGain(AudioGroup::Effects, 8);  // +18 dB
  int peak = Peak(MixFrames(loud, 4096));
  EXPECT_LE(peak, int(VoiceMixer::kCeiling * 32767) + 1);
  // Staying low is not enough: a limiter that crushed the mix far below the ceiling would fail
  // here.
  EXPECT_GT(peak, int(VoiceMixer::kCeiling * 32767 * 0.9));
  EXPECT_LT(loud.LimiterGain(), 1);
}

TEST(VoiceMixer, OneShotsEndTheLoopGoesOnAndUnknownClipsPlayNothing) {
  VoiceMixer m(22050);
  int pop = m.Play("ballPop", AudioGroup::Effects, 1, false);
  int music = m.Play("music", AudioGroup::Music, 0.5f, true);
  // An unknown name gives 0, so 0 can't serve as the number of a playing voice.
  EXPECT_EQ(m.Play("boom", AudioGroup::Effects, 1, false), 0);
  EXPECT_TRUE(m.IsPlaying(pop));
  MixFrames(m, 22050);  // one second
  EXPECT_FALSE(m.IsPlaying(pop));
  EXPECT_TRUE(m.IsPlaying(music));
  EXPECT_EQ(m.ActiveVoices(), 1);
  m.Stop(music);
  EXPECT_FALSE(m.IsPlaying(music));
  // IsPlaying turns false as soon as Stop returns, but the voice count is checked only after one
  // more buffer has been mixed.
  MixFrames(m, 512);
  EXPECT_EQ(m.ActiveVoices(), 0);
}

TEST(VoiceMixer, TheMusicRunsOverItsSeamAndMutingFadesWithoutAClick) {
  VoiceMixer m(22050);
  m.Play("music", AudioGroup::Music, 1, true);
  const size_t length = SoundSynth::Make("music", 22050).Frames();
  // Into the clip up to just before its end, then across the seam.
  std::vector<int16_t> body = MixFrames(m, length - 256);
  // The first call stopped 256 frames short of the end, so the seam falls in the middle of these
  // 512.
  std::vector<int16_t> seam = MixFrames(m, 512);
  EXPECT_LE(LargestStep(seam), LargestStep(body));
  // Silence would pass the step check too, so the seam must also be heard.
  EXPECT_GT(Peak(seam), 0);
  // Muting ramps down within the next buffer instead of cutting: no step larger than
  // the music's own.
  m.SetGroupGain(AudioGroup::Music, 0);
  std::vector<int16_t> fade = MixFrames(m, 1024);
  EXPECT_LE(LargestStep(fade), LargestStep(body));
  // The last 200 samples are 100 stereo frames: the ramp has to be over within the first 924 of
  // the 1024.
  EXPECT_EQ(Peak(std::vector<int16_t>(fade.end() - 200, fade.end())), 0);
}

// A voice started after its bus was muted was never heard at the old gain: it is silent
// from its first frame, not faded down from full volume (music started as a device
// connects, just after the saved mute reached the bus).
TEST(VoiceMixer, AVoiceStartedOnAJustMutedBusIsSilentFromItsFirstFrame) {
  VoiceMixer m(22050);
  MixFrames(m, 256);  // a buffer at full gain
  m.SetGroupGain(AudioGroup::Music, 0);
  m.Play("music", AudioGroup::Music, 1, true);
  EXPECT_EQ(Peak(MixFrames(m, 1024)), 0);
  // A bus opened under a playing voice still ramps up.
  m.SetGroupGain(AudioGroup::Music, 1);
  std::vector<int16_t> up = MixFrames(m, 1024);
  EXPECT_GT(Peak(up), 0);
  EXPECT_LT(std::abs(up[0]), 64);
}
