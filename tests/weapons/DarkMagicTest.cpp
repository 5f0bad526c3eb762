#include <gtest/gtest.h>

#include <cmath>

#include "SummoningTestSupport.h"
#include "weapons/DarkMagic.h"
#include "weapons/Pentagram.h"

using namespace sf;
using namespace sf::test;

namespace {

struct MagicWorld : SummoningWorld {
  GameObject& magicObject = Place("DarkMagic");
  DarkMagic& magic = *magicObject.GetComponent<DarkMagic>();

  Pentagram* Laid() {
    GameObject* p = Get(magic.curPentagram);
    return p ? p->GetComponent<Pentagram>() : nullptr;
  }
};

}  // namespace

// Laid up to 1 off the ball in x and in y, at the top level, its life and size taken
// from tracks 2 and 3 when it starts.
TEST(DarkMagic, LaysAPentagramNearItsBallWithTheTracksOfTheMomentItStarts) {
  MagicWorld w;
  w.Upgrades().upgrade2Levels[DarkMagic::kWeaponId] = 2;
  w.Upgrades().upgrade3Levels[DarkMagic::kWeaponId] = 3;
  GameObject& ball = w.AddBall({1, 0.5f});
  w.Step(2);
  Pentagram* p = w.Laid();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Object().Parent(), nullptr);
  EXPECT_EQ(p->summoner, w.magicObject.Handle());
  Vec3 at = p->Object().WorldPosition();
  EXPECT_LE(std::abs(at.x - 1.0f), 1.0f + 1e-6f);
  EXPECT_LE(std::abs(at.y - 0.5f), 1.0f + 1e-6f);
  w.Step();
  EXPECT_FLOAT_EQ(p->timeIncrese, 2 * TrackStep(DarkMagic::kWeaponId, 1));
  EXPECT_FLOAT_EQ(p->rangeIncrease, 3 * TrackStep(DarkMagic::kWeaponId, 2));
  EXPECT_FLOAT_EQ(p->lifeTime + 0.02f, 3.0f);
  EXPECT_EQ(p->Object().LocalScale(), Vec3(1.3f, 1.3f, 1));
  (void)ball;
}

// A ball inside is drained every step, below the floor too, until the pentagram's life
// ends; a ball that leaves is no longer drained.
TEST(DarkMagic, APentagramDrainsTheBallsInsideItUntilItsLifeEnds) {
  MagicWorld w;
  GameObject& trigger = w.AddBall({1, 0});
  w.Step(2);
  ASSERT_NE(w.Laid(), nullptr);
  ObjectHandle laid = w.magic.curPentagram;
  Vec2 centre = w.Get(laid)->WorldPosition().XY();
  WeaponWorld::MoveTo(trigger, {8, 8});  // the dark magic lays no more
  GameObject& low = w.AddBall(centre, 0.1f);
  w.Step(2);
  Pentagram& p = *w.Laid();
  ASSERT_EQ(p.damagedBalls.size(), 1u);
  float before = WeaponWorld::ScaleOf(low);
  w.Step(10);
  EXPECT_NEAR(before - WeaponWorld::ScaleOf(low), 10 * 10.0f / 10000.0f, 1e-5) << "drained below the floor";
  WeaponWorld::MoveTo(low, centre + Vec2{20, 0});
  w.Step(2);
  EXPECT_TRUE(p.damagedBalls.empty());
  before = WeaponWorld::ScaleOf(low);
  w.Step(5);
  EXPECT_FLOAT_EQ(WeaponWorld::ScaleOf(low), before);
  w.Step(100);  // 2 s in all
  EXPECT_EQ(w.Get(laid), nullptr);
}

TEST(DarkMagic, APentagramWhoseDarkMagicIsGoneStopsDrainingAndLivesOutItsTime) {
  MagicWorld w;
  GameObject& ball = w.AddBall({0.8f, 0});
  w.Step(2);
  ObjectHandle laid = w.magic.curPentagram;
  ASSERT_TRUE(w.Get(laid));
  WeaponWorld::MoveTo(ball, w.Get(laid)->WorldPosition().XY());
  w.Step(2);
  ASSERT_EQ(w.Laid()->damagedBalls.size(), 1u);
  w.GetScene().Destroy(w.magicObject);
  w.Step();
  float before = WeaponWorld::ScaleOf(ball);
  double reported = w.Damage(DarkMagic::kWeaponId);
  w.Step(10);
  EXPECT_FLOAT_EQ(WeaponWorld::ScaleOf(ball), before);
  EXPECT_EQ(w.Damage(DarkMagic::kWeaponId), reported);
  EXPECT_TRUE(w.Get(laid)) << "it lives out its time";
  w.Step(100);
  EXPECT_EQ(w.Get(laid), nullptr);
}

TEST(DarkMagic, LaysOnePentagramASpawnWait) {
  MagicWorld w;
  w.AddBall({1, 0});
  int laid = 0;
  ObjectHandle last;
  for (int i = 0; i < 110; ++i) {  // three in 2.2 s, a wait of 1.0 s apart
    w.Step();
    if (w.magic.curPentagram != last) {
      ++laid;
      last = w.magic.curPentagram;
    }
  }
  EXPECT_EQ(laid, 3);
}
