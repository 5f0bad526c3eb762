/*
 * Calls the effect methods of SoundSystem and reads from a HeadlessAudio which clips were started,
 * and on which group. Each test hands the device to the engine before the first call and takes it
 * back at the end, since the engine holds only a pointer to a local object.
 */
#include "services/SoundSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/headless/HeadlessAudio.h"
#include "progression/PlayFixture.h"

namespace sf::test {
namespace {

TEST(SoundEffects, EachCallPlaysItsOwnClipOnTheEffectsBus) {
  struct Case {
    const char* clip;
    std::function<void(SoundSystem&)> play;
  };
  const Case cases[] = {
      {"ballPop", [](SoundSystem& s) { s.PlayBallPop(); }}, {"coin", [](SoundSystem& s) { s.PlayCoin(); }},
      {"weaponSet", [](SoundSystem& s) { s.PlayWeaponSet(); }}, {"click", [](SoundSystem& s) { s.PlayClick(); }},
      {"whoosh", [](SoundSystem& s) { s.PlayWhoosh(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    // A new world and device for each case, so the history holds nothing but the one call under
    // test.
    PlayWorld w;
    HeadlessAudio audio;
    w.engine().Provide<AudioDevice>(&audio);
    c.play(w.Get<SoundSystem>("SoundSystem"));
    ASSERT_EQ(audio.History().size(), 1u);
    EXPECT_EQ(audio.History()[0].clip, c.clip);
    EXPECT_EQ(audio.History()[0].group, AudioGroup::Effects);
    // The device is declared after the world and so destroyed before it; the null keeps the engine
    // from holding a dead pointer while the world shuts down.
    w.engine().Provide<AudioDevice>(static_cast<AudioDevice*>(nullptr));
  }
}

TEST(SoundEffects, AMissingSourcePlaysNothing) {
  PlayWorld w;
  HeadlessAudio audio;
  w.engine().Provide<AudioDevice>(&audio);
  SoundSystem& s = w.Get<SoundSystem>("SoundSystem");
  w.scene().Destroy(w.At("SoundSystem/Whoosh"));
  w.engine().RunSteps(1);
  // The effect without a source is asked for first, so the ball pop after it also shows that the
  // other effects still work.
  s.PlayWhoosh();
  s.PlayBallPop();
  EXPECT_EQ(audio.CountOf("whoosh"), 0);
  EXPECT_EQ(audio.CountOf("ballPop"), 1);
  EXPECT_EQ(s.ballPopsPlayed, 1);
  w.engine().Provide<AudioDevice>(static_cast<AudioDevice*>(nullptr));
}

}  // namespace
}  // namespace sf::test
