#include <gtest/gtest.h>

#include "ProjectileTestSupport.h"
#include "weapons/PiercingShot.h"
#include "weapons/Sniper.h"

using namespace sf;
using namespace sf::test;

TEST(Sniper, ABulletThroughThreeBallsHitsEachOnce) {
  ProjectileWorld w;
  GameObject& o = w.Place("Sniper");
  GameObject* balls[] = {&w.AddBall({1, 0}), &w.AddBall({1.9f, 0}), &w.AddBall({2.7f, 0})};
  w.Step(2);
  std::vector<GameObject*> shots = w.Projectiles<PiercingShot>(o);
  ASSERT_EQ(shots.size(), 1u);
  ObjectHandle shot = shots[0]->Handle();
  w.Step(14);  // past the third ball at 0.3 a step, well before the next shot
  for (GameObject* b : balls) EXPECT_NEAR(ProjectileWorld::ScaleOf(*b), 0.9f, 1e-5);
  EXPECT_NEAR(w.Damage(Sniper::kWeaponId), 30.0, 1e-4);
  ASSERT_NE(w.Get(shot), nullptr) << "hits do not end a sniper bullet";
  EXPECT_EQ(w.Get(shot)->GetComponent<PiercingShot>()->damagedBalls.size(), 3u);
}

// A bullet moves 0.3 a step with a trigger far smaller than that: the path it flies
// each step is tested, so a row of small balls head-on is hit, each ball once, wherever
// the balls stand against the bullet's steps (30 offsets span one whole step).
TEST(Sniper, ABulletHitsSmallBallsHeadOnAtEveryOffsetOnce) {
  constexpr float kSmall = 0.21f;  // 21 hit points: 0.105 across with the fixture's ball
  for (int k = 0; k < 30; ++k) {
    float first = 1.0f + 0.01f * float(k);
    SCOPED_TRACE(first);
    ProjectileWorld w;
    GameObject& o = w.Place("Sniper");
    GameObject* balls[] = {&w.AddBall({first, 0}, kSmall), &w.AddBall({first + 0.45f, 0}, kSmall),
                           &w.AddBall({first + 0.9f, 0}, kSmall)};
    w.Step(2);
    std::vector<GameObject*> shots = w.Projectiles<PiercingShot>(o);
    ASSERT_EQ(shots.size(), 1u);
    ObjectHandle shot = shots[0]->Handle();
    w.Step(12);  // past the third ball, well before the next shot
    for (GameObject* b : balls) EXPECT_NEAR(ProjectileWorld::ScaleOf(*b), kSmall - 0.1f, 1e-5);
    EXPECT_NEAR(w.Damage(Sniper::kWeaponId), 30.0, 1e-4);
    ASSERT_NE(w.Get(shot), nullptr);
    EXPECT_EQ(w.Get(shot)->GetComponent<PiercingShot>()->damagedBalls.size(), 3u);
  }
}

TEST(Sniper, KeepsItsTemplatesRadius) {
  ProjectileWorld w;
  GameObject& o = w.Place("Sniper");
  w.Step();
  EXPECT_FLOAT_EQ(o.FindChild("BallCheck")->GetComponent<CircleCollider>()->Radius(), 3.0f);
  EXPECT_EQ(o.FindChild("Radius")->LocalScale(), Vec3(3, 3, 1));
}

namespace {

struct HitCount {
  int hits = 0, criticals = 0;
};

/// `n` hits on one ball, each checked for what it took and what it reported: d or,
/// for a critical hit, 2d of both.
HitCount Hits(ProjectileWorld& w, Sniper& sniper, int n) {
  GameObject& ball = w.AddBall({-8, 0});  // outside the radius
  HitCount c;
  float d = w.settings.sniperDamage + sniper.damageIncrease;
  for (int i = 0; i < n; ++i) {
    ball.SetLocalScale({1, 1, 1});
    float before = ProjectileWorld::ScaleOf(ball);
    double reported = w.Damage(Sniper::kWeaponId);
    sniper.DealDamage(ball);
    float taken = before - ProjectileWorld::ScaleOf(ball);
    double report = w.Damage(Sniper::kWeaponId) - reported;
    bool critical = report > 1.5 * d;
    EXPECT_NEAR(report, critical ? 2 * d : d, 1e-6);
    EXPECT_NEAR(taken, (critical ? 2 * d : d) / 100.0f, 1e-5) << "the ball shrinks by what is reported";
    ++c.hits;
    c.criticals += critical;
  }
  return c;
}

}  // namespace

TEST(Sniper, NeverCriticalAtCritLevelZero) {
  ProjectileWorld w;
  Sniper& s = w.PlaceKind<Sniper>("Sniper", {8, 0});
  w.Step();
  EXPECT_EQ(Hits(w, s, 2000).criticals, 0);
}

// Level 6 of track 3 makes about three hits in ten critical, each twice the damage
// taken and reported. Seeded: the figure is the same on every run.
TEST(Sniper, AtCritLevelSixAboutThreeHitsInTenAreCriticalAndDouble) {
  ProjectileWorld w;
  w.Upgrades().upgrade3Levels[Sniper::kWeaponId] = 6;
  Sniper& s = w.PlaceKind<Sniper>("Sniper", {8, 0});
  w.Step();
  EXPECT_NEAR(s.critChance, 0.3f, 1e-6);
  HitCount c = Hits(w, s, 4000);
  EXPECT_NEAR(double(c.criticals) / c.hits, 0.3, 0.025);  // more than three standard deviations
}

TEST(Sniper, ACriticalHitOnTheWayShrinksTheBallByTwiceTheDamage) {
  ProjectileWorld w;
  Sniper& s = w.PlaceKind<Sniper>("Sniper");
  w.Step();
  s.SetCrit(20);  // certain, whatever the draw below 1
  GameObject& ball = w.AddBall({1.5f, 0});
  w.Step(12);
  EXPECT_NEAR(ProjectileWorld::ScaleOf(ball), 0.8f, 1e-5);
  EXPECT_NEAR(w.Damage(Sniper::kWeaponId), 20.0, 1e-4);
}
