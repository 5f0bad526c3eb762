/*
 * Checks how taps shrink a ball in the economy fixture's world. Each test settles a ball on the
 * floor, turns world points into screen points through the fixture's camera, feeds pointer events
 * to the engine's input and runs steps so that they take effect. The result is read from the
 * ball's local scale: a counted tap takes 0.005 off, while a scale of exactly 1 means the ball was
 * not hit.
 */
#include "core/InteractBalls.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EconomyFixture.h"
#include "progression/UpgradeSystem.h"
#include "platform/render/Camera.h"

namespace sf::test {
namespace {

constexpr const char* kLevel = "Levels/LevelPochinko";

Vec2 ScreenOf(EconomyWorld& w, Vec2 world) { return w.Get<Camera>("Camera").WorldToScreen(world); }

/// A ball settled on the floor at x.
GameObject& SettledBall(EconomyWorld& w, float x) {
  // The floor's top is at -2.85 and the ball's radius is 0.25, so the centre falls from -2.55 to
  // rest near -2.6. The half second lets it stop, so that a position read afterwards still holds
  // when the tap arrives.
  GameObject& b = w.Drop("Ball", kLevel, {x, -2.55f});
  w.engine().RunSeconds(0.5);
  return b;
}

// Press and release get a step each, so the engine meets the finger once down and once up, and the
// next tap with the same id begins a new touch.
void Tap(EconomyWorld& w, Vec2 screen, int id = 1) {
  w.engine().GetInput().PointerDown(id, screen);
  w.engine().RunSteps(1);
  w.engine().GetInput().PointerUp(id, screen);
  w.engine().RunSteps(1);
}

// A hit point is a hundredth of the scale, so half a point is 0.005: 1 becomes 0.995, then 0.99.
TEST(TapOnABall, TakesHalfAHitPointOffItsWidthAndHeight) {
  EconomyWorld w;
  GameObject& b = SettledBall(w, 0);
  Tap(w, ScreenOf(w, b.WorldPosition().XY()));
  EXPECT_FLOAT_EQ(b.LocalScale().x, 0.995f);
  EXPECT_FLOAT_EQ(b.LocalScale().y, 0.995f);
  EXPECT_EQ(b.LocalScale().z, 1.0f);
  Tap(w, ScreenOf(w, b.WorldPosition().XY()));
  EXPECT_FLOAT_EQ(b.LocalScale().x, 0.99f);
}

TEST(TapOnABall, FindsTheBallInsideAWeaponRadiusAndOverAWeaponSpot) {
  EconomyWorld w;
  GameObject& b = SettledBall(w, -3.5f);
  ASSERT_NEAR(b.WorldPosition().x, -3.5f, 0.05f);
  Tap(w, ScreenOf(w, b.WorldPosition().XY()));
  EXPECT_FLOAT_EQ(b.LocalScale().x, 0.995f);
}

TEST(TapOnABall, DoesNothingWhileAWindowIsOpen) {
  std::vector<std::pair<const char*, std::function<void(EconomyWorld&)>>> windows = {
      {"upgrade menu", [](EconomyWorld& w) { w.Get<UpgradeSystem>("UISystem").curOpen = 2; }},
      {"settings", [](EconomyWorld& w) { w.At("Windows/Settings").SetActive(true); }},
      {"offline income", [](EconomyWorld& w) { w.At("Windows/Offline").SetActive(true); }}};
  for (auto& [name, open] : windows) {
    EconomyWorld w;
    GameObject& b = SettledBall(w, 0);
    open(w);
    Tap(w, ScreenOf(w, b.WorldPosition().XY()));
    EXPECT_EQ(b.LocalScale().x, 1.0f) << "with the " << name << " open";
  }
}

TEST(TapOnABall, CountsOnlyInTheFrameTheTouchBegan) {
  EconomyWorld w;
  GameObject& b = SettledBall(w, 0);
  Vec2 at = ScreenOf(w, b.WorldPosition().XY());
  w.engine().GetInput().PointerDown(1, at);
  w.engine().RunSteps(10);
  // Neither the further steps nor this drag by one pixel may count as another tap; the scale
  // reaches 0.99 only after a release and a new press.
  w.engine().GetInput().PointerMove(1, at + Vec2{1, 0});
  w.engine().RunSteps(10);
  EXPECT_FLOAT_EQ(b.LocalScale().x, 0.995f) << "a held touch shrinks once";
  w.engine().GetInput().PointerUp(1, at);
  w.engine().RunSteps(1);
  Tap(w, at);
  EXPECT_FLOAT_EQ(b.LocalScale().x, 0.99f);
}

TEST(TapOnABall, CountsOnlyTheFirstTouch) {
  EconomyWorld w;
  GameObject& b = SettledBall(w, 0);
  Vec2 ball = ScreenOf(w, b.WorldPosition().XY());
  Vec2 empty = ScreenOf(w, {2.5f, 3});
  // Finger 1 stays down on empty space while finger 2 taps the ball, so the touch on the ball is
  // never the first one.
  w.engine().GetInput().PointerDown(1, empty);
  w.engine().RunSteps(1);
  Tap(w, ball, 2);
  EXPECT_EQ(b.LocalScale().x, 1.0f);
}

TEST(TapOnABall, IgnoresEmptySpaceAndObstacles) {
  EconomyWorld w;
  GameObject& b = SettledBall(w, 0);
  Tap(w, ScreenOf(w, {1.5f, 1}));
  Tap(w, ScreenOf(w, {1.5f, -3}));  // the floor
  EXPECT_EQ(b.LocalScale().x, 1.0f);
}

TEST(TapOnABall, ShrinksBelowTheFloorOnlyUntilTheNextStep) {
  EconomyWorld w;
  GameObject& b = SettledBall(w, 0);
  const float held = 20.0f / 101.0f;
  // The ball starts as the floor hold leaves it, at about 0.198 with z at 0. The tap takes it to
  // about 0.193 for one step, and the step after that brings it back.
  b.SetLocalScale({held, held, 0});
  w.engine().RunSeconds(0.5);
  Vec2 at = ScreenOf(w, b.WorldPosition().XY());
  w.engine().GetInput().PointerDown(1, at);
  w.engine().RunSteps(1);  // the frame of the tap follows the step
  EXPECT_FLOAT_EQ(b.LocalScale().x, held - 0.005f);
  w.engine().RunSteps(1);
  EXPECT_FLOAT_EQ(b.LocalScale().x, held);
}


// A fingertip's tolerance: a tap just beside a ball still catches it, of two balls in
// reach the nearer one, and beyond the reach none.
TEST(TapOnABall, ReachesTheNearestBallWithinAFingertip) {
  EconomyWorld w;
  GameObject& a = SettledBall(w, -1);
  GameObject& b = SettledBall(w, 1);
  const Camera& cam = w.Get<Camera>("Camera");
  // The reach is a length in pixels; it has to be in world units before it can be added to the
  // radius.
  const float reach = InteractBalls::kTouchReach * cam.UnitsPerPixel();
  const float radius = 0.25f;  // the fixture's ball at scale 1
  Vec2 pa = a.WorldPosition().XY(), pb = b.WorldPosition().XY();
  ASSERT_GT((pb - pa).Length(), 2 * radius + reach) << "the balls must not touch for this test";
  auto tapBeside = [&](Vec2 centre, Vec2 away, float beyondSurface) {
    Tap(w, cam.WorldToScreen(centre + away * (radius + beyondSurface)));
  };
  Vec2 right{1, 0}, left{-1, 0};
  // Just outside the left ball, on the side away from the other.
  tapBeside(pa, left, 0.6f * reach);
  EXPECT_FLOAT_EQ(a.LocalScale().x, 0.995f) << "a tap just outside the ball reaches it";
  EXPECT_EQ(b.LocalScale().x, 1.0f);
  // Beyond the reach: nothing.
  tapBeside(pa, left, 1.3f * reach);
  tapBeside(pb, right, 1.3f * reach);
  EXPECT_FLOAT_EQ(a.LocalScale().x, 0.995f) << "beyond the reach a tap finds no ball";
  EXPECT_EQ(b.LocalScale().x, 1.0f);
}

TEST(TapOnABall, OfTwoBallsInReachTakesTheNearer) {
  EconomyWorld w;
  const Camera& cam = w.Get<Camera>("Camera");
  const float reach = InteractBalls::kTouchReach * cam.UnitsPerPixel();
  const float radius = 0.25f;
  // Surfaces a reach apart: a tap between them is in reach of both.
  GameObject& a = SettledBall(w, 0);
  GameObject& b = SettledBall(w, 2 * radius + reach);
  Vec2 pa = a.WorldPosition().XY(), pb = b.WorldPosition().XY();
  Vec2 along = (pb - pa) * (1 / (pb - pa).Length());
  float gap = (pb - pa).Length() - 2 * radius;
  ASSERT_GT(gap, 0.4f * reach);
  ASSERT_LT(gap, 1.6f * reach);
  // With a gap of one reach, this point is 0.3 of a reach from the first ball's surface and 0.7
  // from the second's, so both balls qualify and distance alone decides. The second tap swaps the
  // two shares.
  Tap(w, cam.WorldToScreen(pa + along * (radius + 0.3f * gap)));
  EXPECT_FLOAT_EQ(a.LocalScale().x, 0.995f) << "nearer to the first ball";
  EXPECT_EQ(b.LocalScale().x, 1.0f);
  Tap(w, cam.WorldToScreen(pa + along * (radius + 0.7f * gap)));
  EXPECT_FLOAT_EQ(b.LocalScale().x, 0.995f) << "nearer to the second ball";
  EXPECT_FLOAT_EQ(a.LocalScale().x, 0.995f);
}

}  // namespace
}  // namespace sf::test
