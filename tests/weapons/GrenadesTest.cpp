#include <gtest/gtest.h>

#include <cmath>

#include "ProjectileTestSupport.h"
#include "weapons/Grenade.h"
#include "weapons/Grenades.h"
#include "weapons/WeaponKind.h"

using namespace sf;
using namespace sf::test;

namespace {

struct GrenadeWorld : ProjectileWorld {
  GameObject& launcherObject = Place("Grenades");
  Grenades& launcher = *launcherObject.GetComponent<Grenades>();

  Grenade* Thrown() {
    GameObject* g = Get(launcher.currentGrenade);
    return g ? g->GetComponent<Grenade>() : nullptr;
  }
  /// Steps until the grenade lands; the number of steps, or -1.
  int UntilLanded(Grenade& g) {
    for (int i = 1; i <= 200; ++i) {
      Step();
      if (g.isDetonating) return i;
    }
    return -1;
  }
  Vec2 LandedAt(Grenade& g) { return g.Object().WorldPosition().XY(); }
};

}  // namespace

// Seeded: the same twenty throws on every run.
TEST(Grenades, AGrenadeLandsWithinOneUnitOfWhereItsTargetWas) {
  GrenadeWorld w;
  w.settings.grenadesReload = 0.02f;  // a throw every other step
  w.settings.grenadesDamage = 0;      // the ball stays as it is
  GameObject& ball = w.AddBall({1.5f, 0.5f});
  w.Step();
  float minX = 9, maxX = -9;
  ObjectHandle last;
  for (int throws = 0; throws < 20; ++throws) {
    for (int i = 0; i < 3 && w.launcher.currentGrenade == last; ++i) w.Step();
    ASSERT_NE(w.launcher.currentGrenade, last);
    last = w.launcher.currentGrenade;
    Grenade* g = w.Thrown();
    ASSERT_NE(g, nullptr);
    Vec2 aim = g->currentTargetPos.XY() - ball.WorldPosition().XY();
    EXPECT_LE(std::abs(aim.x), 1.0f);
    EXPECT_LE(std::abs(aim.y), 1.0f);
    minX = std::min(minX, aim.x), maxX = std::max(maxX, aim.x);
    ASSERT_GT(w.UntilLanded(*g), 0);
    Vec2 at = w.LandedAt(*g) - ball.WorldPosition().XY();
    EXPECT_NEAR(at.x, aim.x, 1e-4);
    EXPECT_NEAR(at.y, aim.y, 1e-4);
  }
  EXPECT_GT(maxX - minX, 0.8f) << "the aim points scatter";
}

// One second after landing the blast hits what is inside it then: a ball that came in
// after landing is hit; the aimed ball, which left, is not.
TEST(Grenades, TheBlastHitsWhatIsInsideItOneSecondAfterLanding) {
  GrenadeWorld w;
  GameObject& aimed = w.AddBall({1.5f, 0});
  GameObject& late = w.AddBall({-2.5f, -2.5f});  // outside the launcher's reach
  w.Step(2);
  Grenade* g = w.Thrown();
  ASSERT_NE(g, nullptr);
  ObjectHandle grenade = g->Object().Handle();
  ASSERT_GT(w.UntilLanded(*g), 0);
  Vec2 at = w.LandedAt(*g);
  ProjectileWorld::MoveTo(aimed, {at.x + 3, at.y});
  ProjectileWorld::MoveTo(late, {at.x + 0.3f, at.y});
  int steps = 0;
  while (w.Get(grenade) && steps < 100) w.Step(), ++steps;
  EXPECT_EQ(steps, 50) << "the blast goes off a second after the landing step";
  EXPECT_FLOAT_EQ(ProjectileWorld::ScaleOf(aimed), 1.0f);
  EXPECT_NEAR(ProjectileWorld::ScaleOf(late), 0.85f, 1e-5);
  EXPECT_NEAR(w.Damage(Grenades::kWeaponId), 15.0, 1e-4);
}

TEST(Grenades, ABallAtTheFloorInsideTheBlastIsHitAndReported) {
  GrenadeWorld w;
  GameObject& ball = w.AddBall({1.5f, 0});
  w.Step(2);
  Grenade* g = w.Thrown();
  ASSERT_NE(g, nullptr);
  ASSERT_GT(w.UntilLanded(*g), 0);
  ball.SetLocalScale({0.2f, 0.2f, 1});
  ProjectileWorld::MoveTo(ball, w.LandedAt(*g));
  w.Step(55);
  EXPECT_NEAR(ProjectileWorld::ScaleOf(ball), 0.05f, 1e-5);
  EXPECT_NEAR(w.Damage(Grenades::kWeaponId), 15.0, 1e-4);
}

// Track 3 is read by each grenade when it starts: one in flight keeps its radius.
TEST(Grenades, AGrenadeKeepsItsBlastRadiusAfterATrackThreePurchase) {
  GrenadeWorld w;
  w.settings.grenadesReload = 0.5f;
  w.AddBall({2.0f, 0});
  w.Step(3);
  Grenade* first = w.Thrown();
  ASSERT_NE(first, nullptr);
  w.Upgrades().upgrade3Levels[Grenades::kWeaponId] = 3;
  UpgradePlacedWeapons(w.GetScene(), Grenades::kWeaponId, 2);
  w.Step(30);
  Grenade* second = w.Thrown();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  EXPECT_FLOAT_EQ(first->BlastRadius(), 0.8f);
  EXPECT_FLOAT_EQ(first->Object().GetComponent<CircleCollider>()->Radius(), 0.8f);
  EXPECT_FLOAT_EQ(second->BlastRadius(), 0.8f + 0.3f);
  EXPECT_FLOAT_EQ(second->Object().GetComponent<CircleCollider>()->Radius(), 0.8f + 0.3f);
}

// From the landing step on the blast display grows by R/100 of scale a step, its z
// scale left alone.
TEST(Grenades, TheBlastDisplayGrowsFromTheLandingStep) {
  GrenadeWorld w;
  w.AddBall({1.5f, 0});
  w.Step(2);
  Grenade* g = w.Thrown();
  ASSERT_NE(g, nullptr);
  GameObject* image = g->Object().FindChild("RadiusImage");
  ASSERT_NE(image, nullptr);
  int landed = -1;
  for (int i = 0; i < 200 && landed < 0; ++i) {
    w.Step();
    if (!g->isDetonating) EXPECT_EQ(image->LocalScale().x, 0.0f);
    else landed = i;
  }
  ASSERT_GE(landed, 0);
  w.Step(9);
  EXPECT_NEAR(image->LocalScale().x, 10 * 0.008f, 1e-5);
  EXPECT_NEAR(image->LocalScale().y, 10 * 0.008f, 1e-5);
  EXPECT_EQ(image->LocalScale().z, 1.0f);
}
