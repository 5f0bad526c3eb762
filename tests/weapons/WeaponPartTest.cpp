#include <gtest/gtest.h>

#include "WeaponTestSupport.h"
#include "weapons/Gas.h"
#include "weapons/Saw.h"

using namespace sf;
using namespace sf::test;

// With s the x scale before the step: r = base + increase + boost x (1 - s) takes
// r / 10000 off both scales; the report is the rate taken with the scale after.
TEST(BoostedRate, GrowsAsTheBallShrinks) {
  struct Case {
    float increase, boost, scale, loss;
  };
  const Case cases[] = {
      {0, 2, 1.0f, 0.001f},    // a full ball takes the plain rate
      {0, 2, 0.5f, 0.0011f},   // base 10 + 2 x 0.5
      {0, 0, 0.5f, 0.001f},    // no boost
      {1.5f, 1, 0.3f, 0.00122f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << " boost " << c.boost);
    WeaponWorld w;
    Saw& saw = *w.Place("Saw").GetComponent<Saw>();
    w.Step();
    saw.DPSIncrease = c.increase;
    saw.damageBoost = c.boost;
    GameObject& ball = w.AddBall({8, 8}, c.scale);
    saw.DealDamage(ball);
    EXPECT_NEAR(ball.LocalScale().x, c.scale - c.loss, 1e-7);
    EXPECT_NEAR(ball.LocalScale().y, c.scale - c.loss, 1e-7);
    float after = c.scale - c.loss;
    double reported = (10 + c.increase + c.boost * (1 - after)) / 100.0;
    EXPECT_NEAR(w.Damage(Saw::kWeaponId), reported, 1e-6);
  }
}

TEST(BoostedRate, IsTheGasDrainToo) {
  WeaponWorld w;
  Gas& gas = *w.Place("Gas").GetComponent<Gas>();
  w.Upgrades().upgrade3Levels[Gas::kWeaponId] = 2;
  GameObject& ball = w.AddBall({1, 0}, 0.5f);
  w.Step(2);
  ASSERT_FLOAT_EQ(gas.damageBoost, 2.0f);
  gas.isDamaging = true;  // as if a contact had released the cloud
  w.Step();
  EXPECT_NEAR(ball.LocalScale().x, 0.5f - 0.0011f, 1e-7);
}
