/*
 * Checks what happens to a ball over its life: its colour fades, its label shakes and stays
 * upright, its size is held at a lower limit, and after 30 seconds it is scored and removed. The
 * tests drop balls into the economy fixture's world, let engine time pass and read the sprite, the
 * label canvas, the scale and the money. The number format is shared by the whole program, so the
 * test that changes it has to put it back.
 */
#include "core/UpdateBallStats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EconomyFixture.h"
#include "platform/base/NumberFormat.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"

namespace sf::test {
namespace {

constexpr const char* kLevel = "Levels/LevelPochinko";

void ExpectColor(Color got, Color want, const char* when) {
  EXPECT_NEAR(got.r, want.r, 2e-3) << when;
  EXPECT_NEAR(got.g, want.g, 2e-3) << when;
  EXPECT_NEAR(got.b, want.b, 2e-3) << when;
  EXPECT_NEAR(got.a, want.a, 2e-3) << when;
}

/// A ball resting on the floor, away from every trigger, coloured as a drop colours it.
GameObject& RestingBall(EconomyWorld& w, const char* name = "Ball", Color color = {1, 0, 0, 1}) {
  GameObject& b = w.Drop(name, kLevel, {0, -2.5f});
  // A template without the Ball tag keeps its own colour, which the golden ball's colour test
  // relies on.
  if (w.scene().FindTemplate(name)->CompareTag("Ball")) b.GetComponent<SpriteRenderer>()->color = color;
  return b;
}

// Green and blue rise from 0 to 1 over 20 seconds, so they are at 0.5 after 10. Then all three
// colour channels fall to 0 over 10 seconds, so they are at 0.5 again after 25.
TEST(BallLife, FadesANormalBallToWhiteBy20AndToBlackBy30Seconds) {
  EconomyWorld w;
  GameObject& b = RestingBall(w);
  SpriteRenderer& sprite = *b.GetComponent<SpriteRenderer>();
  w.engine().RunSeconds(10);
  ExpectColor(sprite.color, {1, 0.5f, 0.5f, 1}, "at 10 s: halfway from red to white");
  w.engine().RunSeconds(10);
  ExpectColor(sprite.color, {1, 1, 1, 1}, "at 20 s: white");
  w.engine().RunSeconds(5);
  ExpectColor(sprite.color, {0.5f, 0.5f, 0.5f, 1}, "at 25 s: halfway from white to black");
  EXPECT_NEAR(b.GetComponent<UpdateBallStats>()->lifeTime, 25, 1e-3);
}

TEST(BallLife, KeepsAGoldenBallsColour) {
  EconomyWorld w;
  GameObject& b = RestingBall(w, "GoldenBall");
  Color gold = b.GetComponent<SpriteRenderer>()->color;
  w.engine().RunSeconds(25);
  EXPECT_EQ(b.GetComponent<SpriteRenderer>()->color, gold);
}

TEST(BallLife, ShakesTheLabelCanvasOnceOlderThan20Seconds) {
  for (const char* name : {"Ball", "GoldenBall"}) {
    EconomyWorld w;
    GameObject& b = RestingBall(w, name);
    GameObject& canvas = *b.FindChild("Canvas");
    w.engine().RunSeconds(19.9);
    EXPECT_EQ(canvas.LocalPosition(), Vec3{}) << name;
    std::vector<Vec3> seen;
    // The 20 steps run from 19.92 to 20.3 seconds. The first sample is therefore taken while the
    // canvas is still at rest and the last one while it shakes, which is why the two must differ.
    for (int i = 0; i < 20; ++i) {
      w.engine().RunSteps(1);
      Vec3 p = canvas.LocalPosition();
      EXPECT_LE(std::abs(p.x), 0.02f);
      EXPECT_LE(std::abs(p.y), 0.02f);
      EXPECT_EQ(p.z, 0);
      seen.push_back(p);
    }
    EXPECT_NE(seen.front(), seen.back()) << name << " shakes";
  }
}

TEST(BallLife, KeepsTheHitPointLabelUpright) {
  EconomyWorld w;
  GameObject& b = w.Drop("Ball", kLevel, {0, 0});
  b.SetLocalEuler({10, 20, 35});
  w.engine().RunSteps(1);
  Vec3 e = b.LocalEuler();
  // The canvas is a child of the ball, so the negated z angle cancels the ball's own turn. The
  // angles are read after the step because the ball may have turned during it.
  EXPECT_EQ(b.FindChild("Canvas")->LocalEuler(), (Vec3{e.x, e.y, -e.z}));
}

struct TimeoutCase {
  const char* ball;
  const char* level;
  double paid;  ///< money after the timeout (ballCost 2)
};

TEST(BallLife, ScoresOnceAndLeavesAfter30Seconds) {
  for (TimeoutCase c : std::vector<TimeoutCase>{{"Ball", kLevel, 2 * 0.2},
                                                {"GoldenBall", kLevel, 2 * 2.0},
                                                {"Ball", "Levels/Nowhere", 0}}) {
    EconomyWorld w;
    GameObject& b = c.level == std::string(kLevel) ? RestingBall(w, c.ball) : w.Drop(c.ball, c.level, {0, 0});
    // The ball is destroyed during the test, which leaves the reference b dangling; the handle can
    // still be asked whether the object exists.
    ObjectHandle h = b.Handle();
    // The Nowhere ball falls for 30 s without a floor: keep it in the air.
    if (c.level != std::string(kLevel)) b.GetComponent<RigidBody>()->gravityScale = 0;
    w.engine().RunSeconds(29.9);
    ASSERT_TRUE(w.scene().Get(h)) << c.ball;
    EXPECT_EQ(w.money().money, 0);
    w.engine().RunSeconds(0.2);
    EXPECT_FALSE(w.scene().Get(h)) << c.ball << " is removed";
    EXPECT_DOUBLE_EQ(w.money().money, c.paid) << c.ball << " in " << c.level;
    EXPECT_DOUBLE_EQ(w.scoring().levelIncomes[0], c.paid);
    w.engine().RunSeconds(5);
    EXPECT_DOUBLE_EQ(w.money().money, c.paid) << "scored once";
  }
}

struct FloorCase {
  float scale;
  float held;           ///< scale after a fixed step
  const char* label;    ///< with "." as separator
};

// Hit points are the scale times 100. 0.19 gives 19, below the limit of 20, so the scale is set to
// 20/101 and the label reads 19.8; 0.2 gives exactly 20 and stays. A held ball also has its z
// scale set to 0, and a full ball shows 100 without decimals.
TEST(BallLife, HoldsTheBallJustUnderTheFloorAndShowsItsHitPoints) {
  const float floorHeld = 20.0f / 101.0f;
  for (FloorCase c : std::vector<FloorCase>{{0.19f, floorHeld, "19.8"},
                                            {0.05f, floorHeld, "19.8"},
                                            {0.2f, 0.2f, "20.0"},
                                            {0.25f, 0.25f, "25.0"},
                                            {0.999f, 0.999f, "99.9"},
                                            {1.0f, 1.0f, "100"}}) {
    for (const char* separator : {".", ","}) {
      NumberFormat::SetCurrent(NumberFormat(separator));
      EconomyWorld w;
      GameObject& b = w.Drop("Ball", kLevel, {0, -2.5f}, c.scale);
      w.engine().RunSteps(1);
      Vec3 s = b.LocalScale();
      EXPECT_FLOAT_EQ(s.x, c.held) << c.scale;
      EXPECT_FLOAT_EQ(s.y, c.held) << c.scale;
      EXPECT_EQ(s.z, c.held == floorHeld && c.scale != floorHeld ? 0.0f : 1.0f) << c.scale;
      std::string want = c.label;
      if (auto p = want.find('.'); p != std::string::npos) want.replace(p, 1, separator);
      EXPECT_EQ(b.FindChild("Canvas")->FindChild("HP")->GetComponent<TextLabel>()->text, want) << c.scale;
    }
  }
  // The last pass leaves the comma in force, which would otherwise carry over into later tests.
  NumberFormat::SetCurrent(NumberFormat::Invariant());
}

TEST(BallLife, ShrinksItsColliderWithItsScale) {
  EconomyWorld w;
  GameObject& b = w.Drop("Ball", kLevel, {0, -2.5f});
  w.engine().RunSeconds(1);
  // The centre rests one radius above the floor's top at -2.85: at -2.6 for full size, and at
  // -2.75 for scale 0.4 with its radius of 0.1. The tolerance is far smaller than that difference.
  EXPECT_NEAR(b.WorldPosition().y, -2.85f + 0.25f, 0.02f);
  b.SetLocalScale({0.4f, 0.4f, 1});
  w.engine().RunSeconds(1);
  EXPECT_NEAR(b.WorldPosition().y, -2.85f + 0.1f, 0.02f) << "a shrunk ball sinks onto the floor";
}

}  // namespace
}  // namespace sf::test
