/*
 * Runs spinning obstacles in a small physics world and checks their angle, their reported speed
 * and their push on a ball. Clockwise turns count as negative degrees, and the expected angles
 * follow from the number of steps run.
 */
#include "core/RotateObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ObstacleFixture.h"
#include "platform/physics/Physics.h"

namespace sf::test {
namespace {

struct TurnCase {
  const char* spinner;
  float degreesPerStep;
};

TEST(TurningObstacle, TurnsHalfADegreeAStepByItsTag) {
  for (TurnCase c : std::vector<TurnCase>{{"Spinners/Clockwise", -0.5f},
                                          {"Spinners/CounterClockwise", 0.5f},
                                          {"Spinners/Still", 0}}) {
    ObstacleWorld w;
    GameObject& s = w.At(c.spinner);
    w.engine().RunSteps(100);
    // 100 steps of half a degree make 50 degrees, well short of where the angle wraps.
    EXPECT_NEAR(s.LocalEuler().z, 100 * c.degreesPerStep, 1e-3) << c.spinner;
  }
}

TEST(TurningObstacle, StaysWithinOneTurnAndKeepsTurningTheSameWay) {
  ObstacleWorld w;
  GameObject& s = w.At("Spinners/Clockwise");
  auto& body = *s.GetComponent<RigidBody>();
  for (int i = 1; i <= 2000; ++i) {  // almost three turns
    w.engine().RunSteps(1);
    float z = s.LocalEuler().z;
    EXPECT_LE(std::abs(z), 180.0f);
    // The remainder drops whole turns: after 400 steps the bar has turned -200 and reads 160, and
    // 160 + 200 = 360 leaves 0.
    EXPECT_NEAR(std::remainder(z + 0.5f * i, 360.0f), 0, 0.05f) << "after " << i << " steps";
    if (i > 1) {
      // -0.5 degrees a step at 50 steps a second. A wrap mistaken for motion would show as almost
      // a full turn in one step.
      EXPECT_NEAR(body.AngularVelocity(), -25.0f, 0.5f) << "after " << i << " steps";
    }
  }
}

TEST(TurningObstacle, PushesTheBallsOnIt) {
  ObstacleWorld w;
  // A ball resting on the right arm of the counter-clockwise bar is lifted and thrown.
  GameObject& ball = w.Drop({70.6f, 0.36f});
  w.engine().RunSeconds(3);
  EXPECT_LT(ball.WorldPosition().x, 70.5f);
}

}  // namespace
}  // namespace sf::test
