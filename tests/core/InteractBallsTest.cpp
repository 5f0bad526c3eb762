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
  GameObject& b = w.Drop("Ball", kLevel, {x, -2.55f});
  w.engine().RunSeconds(0.5);
  return b;
}

void Tap(EconomyWorld& w, Vec2 screen, int id = 1) {
  w.engine().GetInput().PointerDown(id, screen);
  w.engine().RunSteps(1);
  w.engine().GetInput().PointerUp(id, screen);
  w.engine().RunSteps(1);
}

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
  b.SetLocalScale({held, held, 0});
  w.engine().RunSeconds(0.5);
  Vec2 at = ScreenOf(w, b.WorldPosition().XY());
  w.engine().GetInput().PointerDown(1, at);
  w.engine().RunSteps(1);  // the frame of the tap follows the step
  EXPECT_FLOAT_EQ(b.LocalScale().x, held - 0.005f);
  w.engine().RunSteps(1);
  EXPECT_FLOAT_EQ(b.LocalScale().x, held);
}

}  // namespace
}  // namespace sf::test
