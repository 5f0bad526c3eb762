/*
 * Runs the same checks over the six projectile weapons from tables: that their upgrade tracks
 * change the right field, that the radius trigger serves them, and that their shots keep the
 * reload wait. Each table row gets its own world, so no level or shot carries over to the next.
 * Purchases and restores go through UpgradePlacedWeapons and SetPlacedWeapons, which find the
 * weapon by its id in the scene. A new kind needs its rows in these tables and its id in the
 * trigger test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ProjectileTestSupport.h"
#include "core/Catalogue.h"
#include "weapons/BallDetection.h"
#include "weapons/Cannon.h"
#include "weapons/Grenades.h"
#include "weapons/Minigun.h"
#include "weapons/Shotgun.h"
#include "weapons/Sniper.h"
#include "weapons/Spikes.h"
#include "weapons/WeaponKind.h"

using namespace sf;
using namespace sf::test;

namespace {

/// What one track changes on a placed weapon of the kind.
struct TrackCase {
  // The kind is the name it is placed by, while the id selects its levels and catalogue steps. The
  // track counts from 0, and value reads the one field that track should change.
  const char* kind;
  int id;
  int track;
  std::function<float(GameObject&)> value;
};

// Wraps a typed reader so that fields of different kinds fit in one table. K is named explicitly,
// which lets a captureless lambda convert to the function pointer. The object passed in must carry
// a K, as the component is dereferenced unchecked.
template <class K>
std::function<float(GameObject&)> Field(float (*read)(const K&)) {
  return [read](GameObject& o) { return read(*o.GetComponent<K>()); };
}

}  // namespace

// A purchase reaches the placed weapon through the kind's row and adds one step of the
// catalogue's track; a restore sets level x step, whatever came before.
TEST(ProjectileKinds, EachTrackOfTheRowUpgradesAndRestoresItsField) {
  const TrackCase cases[] = {
      {"Minigun", 16, 0, Field<Minigun>([](const Minigun& k) { return float(k.damageIncrease); })},
      {"Minigun", 16, 1, Field<Minigun>([](const Minigun& k) { return float(k.rangeIncrease); })},
      {"Minigun", 16, 2, Field<Minigun>([](const Minigun& k) { return float(k.speedIncrease); })},
      {"Cannon", 5, 0, Field<Cannon>([](const Cannon& k) { return float(k.damageIncrease); })},
      {"Cannon", 5, 1, Field<Cannon>([](const Cannon& k) { return float(k.rangeIncrease); })},
      {"Cannon", 5, 2, Field<Cannon>([](const Cannon& k) { return float(k.speedIncrease); })},
      {"Sniper", 11, 0, Field<Sniper>([](const Sniper& k) { return float(k.damageIncrease); })},
      {"Sniper", 11, 1, Field<Sniper>([](const Sniper& k) { return float(k.speedIncrease); })},
      {"Sniper", 11, 2, Field<Sniper>([](const Sniper& k) { return float(k.critChance); })},
      {"Shotgun", 13, 0, Field<Shotgun>([](const Shotgun& k) { return float(k.damageIncrease); })},
      {"Shotgun", 13, 1, Field<Shotgun>([](const Shotgun& k) { return float(k.speedIncrease); })},
      {"Shotgun", 13, 2, Field<Shotgun>([](const Shotgun& k) { return float(k.bulletIncrease); })},
      {"Spikes", 7, 0, Field<Spikes>([](const Spikes& k) { return float(k.damageIncrease); })},
      {"Spikes", 7, 1, Field<Spikes>([](const Spikes& k) { return float(k.spikeIncrease); })},
      {"Spikes", 7, 2, Field<Spikes>([](const Spikes& k) { return float(k.speedIncrease); })},
      {"Grenades", 14, 0, Field<Grenades>([](const Grenades& k) { return float(k.damageIncrease); })},
      {"Grenades", 14, 1, Field<Grenades>([](const Grenades& k) { return float(k.speedIncrease); })},
  };
  for (const TrackCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " track " + std::to_string(c.track + 1));
    const float step = TrackStep(c.id, c.track);
    ProjectileWorld w;
    // All three tracks start at level 1, so the same setup serves whichever track the row reads.
    // The levels must be written before the step in which the weapon reads them.
    w.Upgrades().upgrade1Levels[size_t(c.id)] = 1;
    w.Upgrades().upgrade2Levels[size_t(c.id)] = 1;
    w.Upgrades().upgrade3Levels[size_t(c.id)] = 1;
    GameObject& o = w.Place(c.kind);
    w.Step();
    EXPECT_NEAR(c.value(o), step, 1e-6) << "read at start";
    UpgradePlacedWeapons(w.GetScene(), c.id, c.track);
    UpgradePlacedWeapons(w.GetScene(), c.id, c.track);
    // One level from the start plus two purchases. For the minigun's range, with a step of 0.2,
    // the value goes from 0.2 to 0.6.
    EXPECT_NEAR(c.value(o), 3 * step, 1e-5);
    // A restore replaces the value: level 5 gives 5 steps, where adding to the three already held
    // would give 8.
    SetPlacedWeapons(w.GetScene(), c.id, c.track, 5);
    EXPECT_NEAR(c.value(o), 5 * step, 1e-5);
  }
}

TEST(ProjectileKinds, TheSixKindsAreServedByTheRadiusTrigger) {
  for (int id : {5, 7, 11, 13, 14, 16}) {
    EXPECT_TRUE(BallDetection::Serves(id)) << id;
    EXPECT_TRUE(FindWeaponKind(id)->IsBuilt()) << id;
  }
}

// The reload wait of each kind, its tuning value less its speed bonus: with the speed
// track at level 2 the shots of one weapon leave that far apart.
TEST(ProjectileKinds, ShotsLeaveTheReloadWaitLessTheSpeedBonusApart) {
  struct Case {
    const char* kind;
    int id;
    // Counts from 1, unlike the track in TrackCase, because it picks between the upgrade2Levels
    // and upgrade3Levels arrays.
    int speedTrack;  // 2 or 3
    double wait;
  };
  const Case cases[] = {{"Minigun", 16, 3, 0.25 - 0.04}, {"Cannon", 5, 3, 1 - 0.2}, {"Sniper", 11, 2, 1 - 0.4},
                        {"Shotgun", 13, 2, 1 - 0.4},     {"Spikes", 7, 3, 2 - 0.4}, {"Grenades", 14, 2, 10 - 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ProjectileWorld w;
    (c.speedTrack == 2 ? w.Upgrades().upgrade2Levels : w.Upgrades().upgrade3Levels)[size_t(c.id)] = 2;
    GameObject& o = w.Place(c.kind);
    // Fetched through the common base class, so one loop can watch isReloading for all the kinds.
    auto& weapon = *o.GetComponent<ProjectileWeapon>();
    w.AddBall({1.2f, 0}, 100.0f);  // big enough to stay a target
    std::vector<double> shots;
    bool was = false;
    // The limit of 1200 steps is 24 s, enough for three grenade shots about 9 s apart.
    for (int i = 0; i < 1200 && shots.size() < 3; ++i) {
      w.Step();
      // A shot is recorded when isReloading turns from false to true. This relies on the flag
      // being seen false for at least one step between two shots.
      if (weapon.isReloading && !was) shots.push_back(w.engine.Time().time);
      was = weapon.isReloading;
    }
    // Stops a run that hit the step limit from passing with too few gaps compared.
    ASSERT_EQ(shots.size(), 3u);
    // Accepts gaps from the wait to the wait plus 0.04 s, because a wait need not be a whole
    // number of steps: the minigun's 0.21 s cannot end exactly on a 0.02 s step.
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], c.wait + 0.02, 0.0201);
  }
}
