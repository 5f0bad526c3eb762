/*
 * Tests rewarded videos from the local video service up to what a finished one grants: the income
 * boost and the doubled prestige gain. The service tests step LocalVideoService by hand and
 * compare what a Recorder heard. The others run the game through AdGame, pressing its buttons and
 * stepping real frames, because game time stands still while a video shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdDouble.h"
#include "ads/AdSystem.h"
#include "core/BallScoring.h"
#include "core/BallSystem.h"
#include "platform/Engine.h"
#include "platform/ads/LocalVideoService.h"
#include "platform/base/Log.h"
#include "platform/ui/Image.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "services/LockNote.h"
#include "progression/PrestigeSystem.h"
#include "progression/ShippedGame.h"

namespace sf::test {

namespace {

/// Writes down what the service reports, in order.
struct Recorder : AdListener {
  std::vector<std::string> heard;
  void OnAdReady(std::string_view) override { heard.push_back("ready"); }
  void OnAdError(std::string_view) override { heard.push_back("error"); }
  // Only this entry keeps the placement, so the expected lists also check which one was started.
  void OnAdStarted(std::string_view p) override { heard.push_back("started " + std::string(p)); }
  void OnAdFinished(std::string_view, AdResult r) override {
    heard.push_back(r == AdResult::Finished ? "finished" : r == AdResult::Skipped ? "skipped" : "failed");
  }
};

Input NoTouches() { return {}; }

}  // namespace

TEST(LocalVideoService, ReportsOnTheNextFrameAndTellsFinishedSkippedAndFailedApart) {
  struct Case {
    bool initialise, connected, close;
    std::vector<std::string> expected;
  } cases[] = {
      {true, true, false, {"ready", "started P", "finished"}},
      {true, true, true, {"ready", "started P", "skipped"}},
      {true, false, false, {"error", "failed"}},   // like a device offline
      {false, true, false, {"error", "failed"}},   // asked before it was initialised
  };
  for (const Case& c : cases) {
    LocalVideoService video({c.connected, 1.0f});
    Recorder r;
    video.AddListener(&r);
    if (c.initialise) video.Initialize("game", true);
    video.Show("P");
    EXPECT_TRUE(r.heard.empty()) << "nothing is reported from inside the request";
    Input none = NoTouches();
    video.RealFrame(0.1f, none);
    // Closed after the first frame, once the video has started, so the result is a skip.
    if (c.close) video.Close();
    // Twenty frames of 0.1 s make 2 s, past the end of a video made with 1.0f, so the case without
    // Close runs to its finish.
    for (int i = 0; i < 20; ++i) video.RealFrame(0.1f, none);
    EXPECT_EQ(r.heard, c.expected);
    EXPECT_FALSE(video.IsShowing());
  }
}

TEST(LocalVideoService, ItsCloseButtonSkipsOnReleaseInsideIt) {
  // At 5.0f the video is far from its end during the three frames of 0.1 s below, so only the
  // button can have closed it.
  LocalVideoService video({true, 5.0f});
  Recorder r;
  video.AddListener(&r);
  video.Initialize("game", true);
  video.Show("P");
  Input input;
  input.NewFrame();
  video.RealFrame(0.1f, input);
  // The pointer event goes in before NewFrame and RealFrame follows, for the press as for the
  // release.
  input.PointerDown(1, LocalVideoService::kCloseCentre);
  input.NewFrame();
  video.RealFrame(0.1f, input);
  EXPECT_TRUE(video.IsShowing()) << "a press alone does not close";
  input.PointerUp(1, LocalVideoService::kCloseCentre);
  input.NewFrame();
  video.RealFrame(0.1f, input);
  EXPECT_FALSE(video.IsShowing());
  EXPECT_EQ(r.heard.back(), "skipped");
}

class AdGame : public ShippedGame {
 public:
  LocalVideoService& video() { return session().Ads(); }
  AdDouble& boost() { return Get<AdDouble>("UISystem"); }
  BallScoring& scoring() { return Get<BallScoring>("MoneySystem"); }
  /// Real frames of 0.02 s, as the headless run steps them.
  void Frames(int n) { engine().RunSteps(n); }
  // The cast drops any fraction of a frame; the five spare frames cover that and the reports that
  // come a frame late. A 5 s video gives 250 + 5 frames.
  void WatchToTheEnd() { Frames(int(video().Length() / 0.02f) + 5); }
};

TEST(AdSystem, AFinishedBoostVideoDoublesTheBallValueAtOnceForTwoHours) {
  AdGame g;
  EXPECT_TRUE(g.At("BoostBar/BoostButton").ActiveSelf());
  EXPECT_FALSE(g.At("BoostBar/BoostCounter").ActiveSelf());
  g.Click("BoostBar/BoostButton");
  g.Frames(2);
  EXPECT_TRUE(g.video().IsShowing());
  EXPECT_EQ(g.engine().TimeScale(), 0.0f);
  g.WatchToTheEnd();
  EXPECT_EQ(g.engine().TimeScale(), 1.0f);
  EXPECT_DOUBLE_EQ(g.scoring().adMul, 2.0);
  // The boost is already running down in the spare frames after the video, hence the tolerance of
  // a second.
  EXPECT_NEAR(g.boost().adTime, AdDouble::kBoostSeconds, 1.0);
  EXPECT_FALSE(g.At("BoostBar/BoostButton").ActiveSelf());
  EXPECT_TRUE(g.At("BoostBar/BoostCounter").ActiveSelf());
  // Confirmed in words beside the dial, and below the HUD's buttons rather than over them.
  auto& note = g.Get<LockNote>("LockNote");
  ASSERT_TRUE(note.IsShown());
  EXPECT_EQ(note.Card()->FindChild("Text")->GetComponent<TextLabel>()->text, "Income x2 for 2:00:00");
  auto card = UiRect::BoxOf(*note.Card()), dial = UiRect::BoxOf(g.At("BoostBar/BoostCounter"));
  ASSERT_TRUE(card && dial);
  // y grows downwards: the card starts at or below the dial's lower edge, and less than 30 from
  // it.
  EXPECT_GE(card->min.y, dial->Max().y);
  EXPECT_LT(card->min.y, dial->Max().y + 30);
}

TEST(AdSystem, WhileAVideoPlaysGameTimeStandsStill) {
  AdGame g;
  g.Click("WeaponSelection/Kind0");  // the first course drops balls from now on
  g.Frames(10);
  g.Get<AdSystem>("AdSystem").ShowRewardedVideo(0);
  g.Frames(2);
  ASSERT_TRUE(g.video().IsShowing());
  double time = g.engine().Time().time;
  int dropped = g.Get<BallSystem>("BallSystem").GetDroppedCounts()[0];
  // Stops ten frames short of the full length, so the video is still playing when the clock is
  // compared.
  g.Frames(int(g.video().Length() / 0.02f) - 10);
  EXPECT_TRUE(g.video().IsShowing());
  // Exact equality is meant: a single fixed step would already change the time.
  EXPECT_EQ(g.engine().Time().time, time) << "no fixed step runs: no drop, no weapon, no routine, no save";
  EXPECT_EQ(g.Get<BallSystem>("BallSystem").GetDroppedCounts()[0], dropped);
}

TEST(AdSystem, ASkippedOrFailedVideoGrantsNothingAndLeavesTheWindowOpenAFailedOneSaysSo) {
  // The first pass has the player close the video, the second has the request fail.
  for (bool offline : {false, true}) {
    AdGame g;
    if (offline) {
      // As a device without a connection: the request fails at once.
      g.video().SetConnected(false);
    }
    auto& prestige = g.Get<PrestigeSystem>("UISystem");
    prestige.AddTotalEarnings(10000);
    prestige.PressPrestige();
    double points = prestige.GetPrestigeCurrent();
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    prestige.PressPrestigeDouble();
    g.Frames(3);
    if (!offline) {
      g.video().Close();
      g.Frames(2);
    }
    // The sink holds a reference to the local list, so it has to go before the list does.
    Log::RemoveSink(sink);
    EXPECT_EQ(g.engine().TimeScale(), 1.0f);
    EXPECT_TRUE(prestige.GetPrestigeStatus()) << "the prestige window stays open";
    EXPECT_EQ(prestige.GetPrestigeCurrent(), points);
    EXPECT_NE(std::find(lines.begin(), lines.end(), offline ? "Failed" : "Skipped"), lines.end());
    // A video that never came is answered on the screen, just above the button that asked;
    // one the player closed needs no answer.
    auto& note = g.Get<LockNote>("LockNote");
    EXPECT_EQ(note.IsShown(), offline);
    if (!offline) continue;
    const GameObject* text = note.Card()->FindChild("Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<TextLabel>()->text, AdSystem::kNoVideo);
    auto card = UiRect::BoxOf(*note.Card()), button = UiRect::BoxOf(g.At("PrestigeWindow/Double"));
    ASSERT_TRUE(card && button);
    // The card's lower edge lies no lower than the button's centre and, by the next check, less
    // than 40 above its top.
    EXPECT_LE(card->Max().y, button->Center().y);
    EXPECT_GT(card->Max().y, button->min.y - 40) << "next to the button, not elsewhere";
  }
}

TEST(AdSystem, KeysPressedWhileAVideoPlaysReachNothingBeneathIt) {
  // Escape on the welcome-back window takes the plain payment; pressed during the
  // video for the doubled one, it would pay both.
  AdGame g;
  auto& prestige = g.Get<PrestigeSystem>("UISystem");
  prestige.AddTotalEarnings(10000);
  prestige.PressPrestige();
  prestige.PressPrestigeDouble();
  g.Frames(3);
  ASSERT_TRUE(g.video().IsShowing());
  g.engine().GetInput().KeyDown("Escape");
  g.Frames(2);
  EXPECT_TRUE(prestige.GetPrestigeStatus()) << "the window beneath the video stays open";
  g.video().Close();
  g.Frames(2);
  // The same key now works, which shows that the first press was held back by the video and not
  // simply without effect.
  g.engine().GetInput().KeyDown("Escape");
  g.Frames(2);
  EXPECT_FALSE(prestige.GetPrestigeStatus()) << "with the video gone, Escape closes the window";
}

TEST(AdSystem, AFinishedPrestigeVideoResetsWithTheGainDoubled) {
  AdGame g;
  auto& prestige = g.Get<PrestigeSystem>("UISystem");
  prestige.AddTotalEarnings(10000);
  // Read before the video, because the reset that follows it uses the earnings up.
  double gain = prestige.GetPrestigeGain();
  ASSERT_GT(gain, 0);
  prestige.PressPrestige();
  prestige.PressPrestigeDouble();
  g.WatchToTheEnd();
  EXPECT_DOUBLE_EQ(prestige.GetPrestigeCurrent(), 2 * gain);
}

TEST(AdDouble, TheCircleFillsAsTheBoostRunsOutAndARestoredBoostEndsOnTime) {
  AdGame g;
  AdDouble& boost = g.boost();
  boost.AdCompleted();
  // 3600 x 50 steps of 0.02 s are 3600 s, half of the two hours, so the circle stands at 0.5 and
  // the text at one hour. The steps go straight to the component, without running the engine.
  for (int i = 0; i < 3600 * 50; ++i) boost.FixedUpdate(0.02f);
  EXPECT_NEAR(g.Get<Image>("BoostBar/BoostCounter/Circle").FillAmount(), 0.5f, 1e-3f);
  EXPECT_EQ(g.Text("BoostBar/BoostCounter/Time"), "1:00:00");
  // A new boost replaces what is left; it does not add to it.
  boost.AdCompleted();
  EXPECT_DOUBLE_EQ(boost.adTime, AdDouble::kBoostSeconds);

  boost.SetAdTime(10);
  EXPECT_DOUBLE_EQ(g.scoring().adMul, 2.0);
  // 9.9 s leaves the ten-second boost just alive; the next 0.2 s carries it past its end.
  g.engine().RunSeconds(9.9);
  EXPECT_TRUE(boost.adActive);
  g.engine().RunSeconds(0.2);
  EXPECT_FALSE(boost.adActive);
  EXPECT_DOUBLE_EQ(g.scoring().adMul, 1.0);
  EXPECT_TRUE(g.At("BoostBar/BoostButton").ActiveSelf());
  EXPECT_FALSE(g.At("BoostBar/BoostCounter").ActiveSelf());
}

TEST(AdDouble, ShowsTheTimeLeftInHoursMinutesAndSeconds) {
  EXPECT_EQ(AdDouble::TimeText(7200), "2:00:00");
  // Part seconds round up: 7151.2 becomes 7152, which is 3600 + 59 x 60 + 12. So half a second
  // still shows as 1, and a negative time shows as zero.
  EXPECT_EQ(AdDouble::TimeText(7151.2), "1:59:12");
  EXPECT_EQ(AdDouble::TimeText(0.5), "0:00:01");
  EXPECT_EQ(AdDouble::TimeText(-3), "0:00:00");
}

}  // namespace sf::test
