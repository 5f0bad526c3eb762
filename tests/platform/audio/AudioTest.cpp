/*
 * Tests the audio path from scene components to a device, with HeadlessAudio recording what
 * reaches it, and the synthesised clips themselves. AudioSource asks for plays on a bus and
 * AudioMixer sets the bus gains in decibels. The fixture provides its device before loading the
 * scene, while the connection test loads first and attaches devices later with ConnectAudioDevice.
 * The SoundSynth tests need no engine and look straight at the samples.
 */
#include <gtest/gtest.h>

#include "platform/EngineTestSupport.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioConnection.h"
#include "platform/audio/SoundSynth.h"
#include "platform/headless/HeadlessAudio.h"

using namespace sf;
using namespace sf::test;
using nlohmann::json;

namespace {
const char* kScene = R"({"objects": [
  {"name": "Mixer", "components": [{"type": "AudioMixer"}]},
  {"name": "Coin", "components": [{"type": "AudioSource", "clip": "coin"}]},
  {"name": "Music", "components": [{"type": "AudioSource", "clip": "music", "output": "music", "loop": true,
                                    "playOnAwake": true, "volume": 0.5}]}]})";

struct Audio : ::testing::Test {
  void SetUp() override {
    // Provided before the scene loads, so the music, which plays on awake, finds a device when it
    // starts.
    engine.Provide<AudioDevice>(&device);
    LoadScene(engine, json::parse(kScene));
    engine.RunSteps(1);
  }
  template <class T>
  T& Get(const char* name) { return *engine.GetScene().Find(name)->GetComponent<T>(); }
  // Declared before engine and so destroyed after it: the engine is given this object's address
  // and must not outlive it.
  HeadlessAudio device;
  Engine engine;
};
}  // namespace

TEST(AudioMixer, DecibelsBecomeLinearGainWithMinusEightySilent) {
  struct Case { float db, gain; };
  // Gain is 10 to the power dB / 20, so -20 gives 0.1 and -40 gives 0.01; from -80 down it is
  // taken as silence.
  const Case cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {-80, 0}, {-200, 0}, {6.0206f, 2}};
  for (const Case& c : cases) EXPECT_NEAR(AudioMixer::DecibelsToGain(c.db), c.gain, 1e-4f) << c.db;
}

TEST_F(Audio, MixerParametersSetTheirBusAndUnknownNamesAreRefused) {
  AudioMixer& m = Get<AudioMixer>("Mixer");
  // Starts away from the expected 0, so the next check proves that GetFloat wrote to it.
  float v = 5;
  EXPECT_TRUE(m.GetFloat("MusicVolume", v));
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(m.SetFloat("MusicVolume", -80));
  EXPECT_EQ(device.GroupGain(AudioGroup::Music), 0);
  EXPECT_EQ(device.GroupGain(AudioGroup::Effects), 1);
  EXPECT_TRUE(m.SetFloat("MusicVolume", 0));
  EXPECT_EQ(device.GroupGain(AudioGroup::Music), 1);
  EXPECT_FALSE(m.SetFloat("Master", -10));
  EXPECT_FALSE(m.GetFloat("Master", v));
  // A value below the floor is accepted but held at -80, as the read below shows.
  EXPECT_TRUE(m.SetFloat("EffectsVolume", -300));
  EXPECT_TRUE(m.GetFloat("EffectsVolume", v));
  EXPECT_EQ(v, -80);
}

TEST_F(Audio, SourcesPlayThroughTheirBusAndAMutedBusIsSilent) {
  EXPECT_EQ(device.CountOf("music"), 1);
  EXPECT_TRUE(Get<AudioSource>("Music").IsPlaying());
  Get<AudioSource>("Coin").Play();
  Get<AudioMixer>("Mixer").SetFloat("EffectsVolume", -80);
  Get<AudioSource>("Coin").Play();
  // Both plays reach the device, but the second came after the bus was muted, so one of the two
  // counts as audible.
  EXPECT_EQ(device.CountOf("coin"), 2);
  EXPECT_EQ(device.AudibleCountOf("coin"), 1);
  // The scene gives Coin no output, so this is the default bus.
  EXPECT_EQ(device.History().back().group, AudioGroup::Effects);
  Get<AudioSource>("Music").Stop();
  EXPECT_FALSE(Get<AudioSource>("Music").IsPlaying());
}

TEST(AudioSource, WithNoDeviceItPlaysSilentlyAndCountsPlays) {
  Engine e;
  LoadScene(e, json::parse(kScene));
  e.RunSteps(1);
  auto& coin = *e.GetScene().Find("Coin")->GetComponent<AudioSource>();
  coin.Play();
  EXPECT_EQ(coin.PlayCount(), 1);
  EXPECT_FALSE(coin.IsPlaying());
}

// The window game starts its scene before it opens the audio device, and a browser
// opens sound only on the first tap: what the scene asked for meanwhile reaches the
// device when it connects.
TEST(AudioConnection, ADeviceConnectedAfterTheStartGetsTheLoopsAndTheBusVolumes) {
  Engine e;
  LoadScene(e, json::parse(kScene));
  e.RunSteps(1);
  auto& music = *e.GetScene().Find("Music")->GetComponent<AudioSource>();
  e.GetScene().Find("Mixer")->GetComponent<AudioMixer>()->SetFloat("EffectsVolume", -80);
  e.GetScene().Find("Coin")->GetComponent<AudioSource>()->Play();
  HeadlessAudio first;
  ConnectAudioDevice(e, &first);
  EXPECT_EQ(first.GroupGain(AudioGroup::Effects), 0);
  EXPECT_EQ(first.GroupGain(AudioGroup::Music), 1);
  ASSERT_EQ(first.History().size(), 1u) << "the music only: a one-shot of the past stays unheard";
  EXPECT_EQ(first.History()[0].clip, "music");
  EXPECT_EQ(first.History()[0].volume, 0.5f);
  EXPECT_TRUE(music.IsPlaying());
  ConnectAudioDevice(e, &first);  // once more: the music goes on, not again from the start
  EXPECT_EQ(first.CountOf("music"), 1);
  // Another device: the music moves over, the old device falls silent.
  HeadlessAudio second;
  ConnectAudioDevice(e, &second);
  EXPECT_FALSE(first.IsPlaying(1));  // the music was its first voice
  EXPECT_EQ(second.CountOf("music"), 1);
  EXPECT_EQ(second.GroupGain(AudioGroup::Effects), 0);
  EXPECT_TRUE(music.IsPlaying());
  ConnectAudioDevice(e, nullptr);
  EXPECT_FALSE(second.IsPlaying(1));
  EXPECT_FALSE(music.IsPlaying());
  // A loop stopped while no device listened stays stopped.
  music.Stop();
  ConnectAudioDevice(e, &second);
  // Still the one play from the first time this device was connected; a restart would make it 2.
  EXPECT_EQ(second.CountOf("music"), 1);
  // Detaches the device before the test ends: second is destroyed before e, which must not be left
  // pointing at it.
  ConnectAudioDevice(e, nullptr);
}

TEST(AudioSource, AClipTheBankLacksIsALoadError) {
  Engine e;
  EXPECT_THROW(LoadScene(e, json::parse(R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "clip": "boom"}]}]})")),
               LoadError);
}

TEST(SoundSynth, EveryClipIsAudibleUnclippedAndOfItsLength) {
  struct Case { const char* name; float minSeconds, maxSeconds; };
  const Case cases[] = {{"ballPop", 0.05f, 0.3f}, {"coin", 0.2f, 0.6f}, {"weaponSet", 0.1f, 0.4f},
                        {"click", 0.02f, 0.1f},  {"whoosh", 0.3f, 0.7f}, {"music", 8, 40}};
  // Ties the table to the bank, so a clip added to the synth needs a row here too.
  ASSERT_EQ(SoundSynth::Names().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundClip clip = SoundSynth::Make(c.name, 22050);
    EXPECT_GE(clip.Seconds(), c.minSeconds);
    EXPECT_LE(clip.Seconds(), c.maxSeconds);
    int peak = 0;
    for (int16_t s : clip.samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 32767 / 5);
    // Full scale itself counts as clipped. The peak is taken as int, so a sample of -32768 gives
    // 32768 and fails as well.
    EXPECT_LT(peak, 32767);
  }
}

TEST(SoundSynth, TheMusicLoopsWithoutAJumpAndIsTheSameEachTime) {
  SoundClip a = SoundSynth::Make("music", 22050), b = SoundSynth::Make("music", 22050);
  EXPECT_TRUE(a.loops);
  EXPECT_EQ(a.samples, b.samples);
  // The step from the last frame to the first is no bigger than steps inside the clip.
  int maxStep = 0;
  // Samples alternate between two channels, so i and i - 2 are neighbouring frames of the same
  // channel. With three frames the steps are 0 to 2 and 2 to 4, and the wrap below goes from 4,
  // which is size - 2, back to 0.
  for (size_t i = 2; i < a.samples.size(); i += 2) maxStep = std::max(maxStep, std::abs(a.samples[i] - a.samples[i - 2]));
  int wrap = std::abs(a.samples[0] - a.samples[a.samples.size() - 2]);
  EXPECT_LE(wrap, maxStep);
  // The synth answers an unknown name with an empty clip, where loading an AudioSource with one
  // throws.
  EXPECT_TRUE(SoundSynth::Make("nothing").samples.empty());
}
