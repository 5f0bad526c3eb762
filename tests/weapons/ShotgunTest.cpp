#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ProjectileTestSupport.h"
#include "weapons/Shotgun.h"
#include "weapons/StraightShot.h"

using namespace sf;
using namespace sf::test;

namespace {

/// The angles of the pellets of one shot from the aim direction, in ascending order.
std::vector<float> FanOf(ProjectileWorld& w, GameObject& shotgun, float aim) {
  std::vector<float> angles;
  for (GameObject* p : w.Projectiles<StraightShot>(shotgun)) angles.push_back(Wrap(p->WorldRotation() - aim));
  std::sort(angles.begin(), angles.end());
  return angles;
}

}  // namespace

// The fan grows on the side of negative angles first: n div 2 pellets below the aim.
TEST(Shotgun, FiresAFanOfItsPelletCountFifteenDegreesApart) {
  const std::vector<std::vector<float>> fans = {
      {0}, {-15, 0}, {-15, 0, 15}, {-30, -15, 0, 15}, {-30, -15, 0, 15, 30}, {-45, -30, -15, 0, 15, 30}};
  for (size_t n = 1; n <= fans.size(); ++n) {
    SCOPED_TRACE(n);
    ProjectileWorld w;
    w.settings.shotgunBulletCount = 1;
    w.Upgrades().upgrade3Levels[Shotgun::kWeaponId] = int32_t(n) - 1;
    GameObject& o = w.Place("Shotgun");
    w.AddBall({0, 1.5f});  // straight up: the aim direction is 0 degrees
    w.Step(2);
    ASSERT_EQ(o.GetComponent<Shotgun>()->bulletCount, int32_t(n));
    std::vector<float> fan = FanOf(w, o, 0);
    ASSERT_EQ(fan.size(), n);
    for (size_t i = 0; i < n; ++i) EXPECT_NEAR(fan[i], fans[n - 1][i], 1e-3) << i;
  }
}

TEST(Shotgun, AimsTheFanAtTheTarget) {
  ProjectileWorld w;
  GameObject& o = w.Place("Shotgun");
  w.AddBall({-1.5f, 0});  // to the left: the up axis turned by 90 degrees
  w.Step(2);
  std::vector<float> fan = FanOf(w, o, 90);
  ASSERT_EQ(fan.size(), 3u);
  EXPECT_NEAR(fan[0], -15, 1e-3);
  EXPECT_NEAR(fan[1], 0, 1e-3);
  EXPECT_NEAR(fan[2], 15, 1e-3);
}

// Only the middle pellet meets the ball; it deals and reports shotgunDamage +
// damageIncrease once and is gone, while the two that missed fly on.
TEST(Shotgun, APelletHitsOneBallForTheDamageItReportsAndIsGone) {
  ProjectileWorld w;
  w.Upgrades().upgrade1Levels[Shotgun::kWeaponId] = 2;
  GameObject& o = w.Place("Shotgun");
  GameObject& ball = w.AddBall({1.5f, 0});
  w.Step(2);
  ASSERT_EQ(w.Projectiles<StraightShot>(o).size(), 3u);
  w.Step(25);  // 1.5 units at 0.1 a step, and the physics' report
  EXPECT_NEAR(ProjectileWorld::ScaleOf(ball), 1.0f - 0.044f, 1e-5);
  EXPECT_NEAR(w.Damage(Shotgun::kWeaponId), 4.4, 1e-5);
  EXPECT_EQ(w.Projectiles<StraightShot>(o).size(), 2u);
}

TEST(Shotgun, ThePelletTrackAddsOnePelletALevelToTheBaseCount) {
  ProjectileWorld w;
  Shotgun& s = w.PlaceKind<Shotgun>("Shotgun");
  w.Step();
  EXPECT_EQ(s.bulletCount, 3);
  s.UpgradeBullets();
  s.UpgradeBullets();
  EXPECT_EQ(s.bulletIncrease, 2);
  EXPECT_EQ(s.bulletCount, 5);
  s.SetBullets(1);
  EXPECT_EQ(s.bulletCount, 4);
}
