/*
 * Drops balls into finishes and checks the floating payout figures that result. The tests look
 * from two sides: Shown reads the visible labels under the ScoreFeedback object, while ActiveCount
 * and ValueUnder ask the component itself. The two can differ, because a figure outside the
 * camera's view is active but not drawn. Payouts are keyed by their site, so those of one finish
 * add up in one figure, and a fixed pool of eight bounds how many figures live at once.
 */
#include "services/ScoreFeedback.h"

#include <gtest/gtest.h>

#include <string>

#include "core/CheckFinish.h"
#include "core/EconomyFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"

namespace sf::test {
namespace {

constexpr const char* kLevel = "Levels/LevelPochinko";

ScoreFeedback& Feedback(EconomyWorld& w) { return w.Get<ScoreFeedback>("ScoreFeedback"); }

/// The figure labels of the pool that are drawn now.
std::vector<const TextLabel*> Shown(EconomyWorld& w) {
  std::vector<const TextLabel*> out;
  for (ObjectHandle h : w.At("ScoreFeedback").Children())
    if (GameObject* o = w.scene().Get(h))
      if (auto* l = o->GetComponent<TextLabel>(); l && l->visible) out.push_back(l);
  return out;
}

// The offset dx moves the drop point sideways within the finish, so that many balls needn't start
// on one spot.
Vec2 InFinish(EconomyWorld& w, const char* finish, float dx = 0) {
  Vec3 p = w.At(std::string(kLevel) + "/Finishes/" + finish).WorldPosition();
  return {p.x + dx, p.y};
}

TEST(ScoreFeedback, ShowsThePayoutOverTheFinishInItsColourThenRisesAndFades) {
  EconomyWorld w;
  w.At(std::string(kLevel) + "/Finishes/High").AddComponent<SpriteRenderer>().color = {1, 0.8f, 0.2f, 0.4f};
  // The finish is set up again by hand because its renderer was added only after the world was
  // built.
  w.Get<CheckFinish>(std::string(kLevel) + "/Finishes/High").Created();  // takes the new colour
  w.Drop("Ball", kLevel, InFinish(w, "High"));
  w.engine().RunSteps(2);
  auto shown = Shown(w);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->text, "+$3.00") << "1.5 times a ball cost of 2";
  EXPECT_EQ(shown[0]->color.r, 1);
  // Halfway to white is (c + 1) / 2 for each channel: 0.8 gives 0.9 and 0.2 gives 0.6, while the
  // red of 1 stays.
  EXPECT_FLOAT_EQ(shown[0]->color.g, 0.9f) << "the finish's colour, lightened halfway to white";
  EXPECT_FLOAT_EQ(shown[0]->color.b, 0.6f);
  EXPECT_GT(shown[0]->color.a, 0.99f) << "opaque, whatever the finish's own alpha";

  // The handle is kept and looked up again after each wait, so both heights belong to the same
  // figure; this counts on the first label of the pool being the one in use.
  ObjectHandle figure = w.At("ScoreFeedback").Children()[0];
  float startY = w.scene().Get(figure)->WorldPosition().y;
  w.engine().RunSeconds(0.7);
  ASSERT_EQ(Shown(w).size(), 1u);
  EXPECT_GT(w.scene().Get(figure)->WorldPosition().y, startY + 0.3f) << "it rises";
  EXPECT_LT(Shown(w)[0]->color.a, 0.7f) << "and fades";
  w.engine().RunSeconds(0.4);
  EXPECT_TRUE(Shown(w).empty()) << "gone after about a second";
  EXPECT_EQ(Feedback(w).ActiveCount(), 0);
}

TEST(ScoreFeedback, WaitsWhileGameTimeStandsStill) {
  EconomyWorld w;
  w.Drop("Ball", kLevel, InFinish(w, "Low"));
  w.engine().RunSteps(2);
  w.engine().SetTimeScale(0);
  // 200 frames of 0.02 s make 4 s, several times a figure's life of about one second, so a figure
  // that ran on real time would be gone.
  for (int i = 0; i < 200; ++i) w.engine().Frame(0.02f);
  EXPECT_EQ(Feedback(w).ActiveCount(), 1) << "four seconds of real time froze it";
  w.engine().SetTimeScale(1);
  w.engine().RunSeconds(1.1);
  EXPECT_EQ(Feedback(w).ActiveCount(), 0);
}

TEST(ScoreFeedback, FiveHundredBallsAtOnceMergeByFinishAndNeverGrowThePool) {
  EconomyWorld w;
  w.engine().RunSteps(1);  // the pool is made at start
  ScoreFeedback& fb = Feedback(w);
  ASSERT_EQ(fb.PoolCapacity(), 8u);
  // Even turns go to High and odd ones to Low, 250 balls each, spread from -0.36 to 0.36 around
  // the centre. At 2 and 3 a ball that makes 500 and 750.
  for (int i = 0; i < 500; ++i)
    w.Drop("Ball", kLevel, InFinish(w, i % 2 ? "Low" : "High", float(i % 10) * 0.08f - 0.36f), 0.3f);
  uint64_t low = w.At(std::string(kLevel) + "/Finishes/Low").Handle().Pack();
  uint64_t high = w.At(std::string(kLevel) + "/Finishes/High").Handle().Pack();
  w.engine().RunSteps(3);
  EXPECT_EQ(fb.PoolCapacity(), 8u);
  EXPECT_EQ(fb.ActiveCount(), 2) << "one figure per finish";
  EXPECT_DOUBLE_EQ(fb.ValueUnder(low) + fb.ValueUnder(high), w.scoring().levelIncomes[0]) << "every ball is shown";
  EXPECT_DOUBLE_EQ(fb.ValueUnder(low), 250 * 2.0);
  EXPECT_DOUBLE_EQ(fb.ValueUnder(high), 250 * 3.0);

  // Five hundred payouts each under its own key: the oldest figures give way.
  for (int i = 0; i < 500; ++i) {
    // Keys run from 1 to 500 and no step runs in between, so no figure can expire by time: those
    // that vanish were replaced by newer ones.
    PayoutSite site{{0, 0}, Color::White(), uint64_t(i + 1)};
    w.scoring().ScoreBall(1, "LevelPochinko", &site);
  }
  EXPECT_EQ(fb.PoolCapacity(), 8u);
  EXPECT_EQ(fb.ActiveCount(), 8);
  EXPECT_DOUBLE_EQ(fb.ValueUnder(500), 2.0) << "the newest figure is shown";
  // A key without a figure has the value 0.
  EXPECT_DOUBLE_EQ(fb.ValueUnder(1), 0) << "the oldest gave way";
}

TEST(ScoreFeedback, DrawsNothingOutsideTheCamerasView) {
  EconomyWorld w;
  Vec3 p = w.At("Levels/LevelFunnel/Finishes/Low").WorldPosition();
  w.Drop("Ball", "Levels/LevelFunnel", {p.x, p.y});
  w.engine().RunSteps(2);
  EXPECT_EQ(Feedback(w).ActiveCount(), 1);
  EXPECT_TRUE(Shown(w).empty()) << "the other course is off screen";
  w.At("Camera").SetWorldPosition({p.x, 0, 0});
  // Visibility follows the camera on the next step, not at the moment the camera is moved.
  w.engine().RunSteps(1);
  EXPECT_EQ(Shown(w).size(), 1u) << "until the camera moves there";
}

}  // namespace
}  // namespace sf::test
