/*
 * Checks how the cannon picks a target, aims, and fires shots that pierce a ball. Each test builds
 * its own world, places weapons and balls, then advances it in fixed 0.02 s steps. Results are
 * read from the live shots, the ball's scale and the damage reported under the weapon's id.
 */
#include <gtest/gtest.h>

#include "ProjectileTestSupport.h"
#include "weapons/Cannon.h"
#include "weapons/Minigun.h"
#include "weapons/PiercingShot.h"

using namespace sf;
using namespace sf::test;

TEST(Cannon, TwoCannonBallsThroughOneBallHitItTwice) {
  ProjectileWorld w;  // a shot a second
  GameObject& o = w.Place("Cannon");
  GameObject& ball = w.AddBall({1.5f, 0});
  w.Step(2);
  ASSERT_EQ(w.Projectiles<PiercingShot>(o).size(), 1u);
  // 51 steps of 0.02 s make 1.02 s, just past the one-second wait, so one more shot exists.
  w.Step(51);
  std::vector<GameObject*> shots = w.Projectiles<PiercingShot>(o);
  ASSERT_EQ(shots.size(), 2u) << "the second shot a second after the first; the first flies on";
  w.Step(28);  // 1.5 units at 0.08 a step, before the third shot
  // Each shot takes 0.1 of scale once, so 1.0 falls to 0.8, reported as 20 damage.
  EXPECT_NEAR(ProjectileWorld::ScaleOf(ball), 0.8f, 1e-5);
  EXPECT_NEAR(w.Damage(Cannon::kWeaponId), 20.0, 1e-4);
  for (GameObject* s : shots) {
    ASSERT_EQ(s->GetComponent<PiercingShot>()->damagedBalls.size(), 1u);
    EXPECT_EQ(s->GetComponent<PiercingShot>()->damagedBalls[0], ball.Handle());
  }
}

TEST(Cannon, AimsItsShotAndItsBarrelAtTheTarget) {
  ProjectileWorld w;
  GameObject& o = w.Place("Cannon");
  w.AddBall({-1.2f, 1.2f});
  w.Step(2);
  std::vector<GameObject*> shots = w.Projectiles<PiercingShot>(o);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NEAR(shots[0]->WorldRotation(), 45.0f, 1e-3);
  EXPECT_NEAR(Wrap(o.FindChild("Barrel")->WorldRotation()), 45.0f, 1e-3);
  w.Step();
  // One step covers 0.08 units, about 0.0566 along each axis on this diagonal.
  EXPECT_NEAR(shots[0]->WorldPosition().x, -0.08f * std::sqrt(0.5f), 1e-5);
  EXPECT_NEAR(shots[0]->WorldPosition().y, 0.08f * std::sqrt(0.5f), 1e-5);
}

// The cannon's scan passes over listed objects with its own tag; the minigun's does not.
TEST(Cannon, TheTargetScanPassesOverObjectsWithTheCannonsTag) {
  ProjectileWorld w;
  Cannon& cannon = w.PlaceKind<Cannon>("Cannon");
  Minigun& minigun = w.PlaceKind<Minigun>("Minigun", {0.5f, 0});
  GameObject& tagged = w.AddBall({1, 0});
  tagged.SetTag("WeaponCannon");
  // Stepping before the second ball exists lets both weapons meet the tagged one first.
  w.Step();
  GameObject& ball = w.AddBall({-1, 0});
  w.Step(2);
  EXPECT_EQ(cannon.target, ball.Handle());
  EXPECT_EQ(minigun.target, tagged.Handle());
}
