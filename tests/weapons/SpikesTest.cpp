#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ProjectileTestSupport.h"
#include "weapons/Spike.h"
#include "weapons/Spikes.h"

using namespace sf;
using namespace sf::test;

TEST(Spikes, AVolleyIsSpacedEvenlyAroundTheCircleFirstSpikeUp) {
  ProjectileWorld w;  // spikesCount 4
  w.Upgrades().upgrade2Levels[Spikes::kWeaponId] = 1;
  GameObject& o = w.Place("Spikes");
  w.AddBall({1.5f, -0.5f});  // where the target is does not matter
  w.Step(2);
  std::vector<GameObject*> spikes = w.Projectiles<Spike>(o);
  ASSERT_EQ(spikes.size(), 6u);
  // In the order spawned: i x 60 degrees, the first pointing straight up.
  for (size_t i = 0; i < spikes.size(); ++i)
    EXPECT_NEAR(Wrap(spikes[i]->WorldRotation() - 60.0f * float(i)), 0.0f, 1e-3) << i;
  EXPECT_NEAR(spikes[0]->WorldRotation(), 0.0f, 1e-4);
  w.Step();
  EXPECT_NEAR(spikes[0]->WorldPosition().x, 0.0f, 1e-5);
  EXPECT_NEAR(spikes[0]->WorldPosition().y, 0.08f, 1e-5);  // the template's stepDistance
}

// The spike lives as many fixed steps as it takes its lifeTime, less a step's length
// each step, to reach zero or less; the balls it passes through are hit once each and
// do not end it.
TEST(Spikes, ASpikeFliesItsLifeTimeToTheStepWhateverItHits) {
  ProjectileWorld w;
  GameObject& o = w.Place("Spikes");
  GameObject& below = w.AddBall({0, -1.0f});  // the target, for the volley to leave
  GameObject& above = w.AddBall({0, 1.2f});   // in the first spike's path
  w.Step(2);
  std::vector<GameObject*> volley = w.Projectiles<Spike>(o);
  ASSERT_EQ(volley.size(), 4u);
  ObjectHandle first = volley[0]->Handle();

  float dt = float(w.engine.Time().fixedDeltaTime), life = w.settings.spikesLifeTime;
  int expected = 0;
  while (life > 0) life -= dt, ++expected;
  ASSERT_NEAR(expected, 30, 1);

  int lived = 0;
  while (w.Get(first) && lived < 100) w.Step(), ++lived;
  EXPECT_EQ(lived, expected);
  EXPECT_NEAR(ProjectileWorld::ScaleOf(above), 0.94f, 1e-5) << "hit once by the spike that flew through it";
  EXPECT_NEAR(ProjectileWorld::ScaleOf(below), 0.94f, 1e-5);
  EXPECT_NEAR(w.Damage(Spikes::kWeaponId), 12.0, 1e-4);
}

TEST(Spikes, TheSpikeTrackAddsTwoSpikesALevel) {
  ProjectileWorld w;
  Spikes& s = w.PlaceKind<Spikes>("Spikes");
  w.Step();
  EXPECT_EQ(s.VolleySize(), 4);
  s.UpgradeSpikes();
  EXPECT_EQ(s.VolleySize(), 6);
  s.SetSpikes(3);
  EXPECT_EQ(s.VolleySize(), 10);
}
