/*
 * Checks the table of weapon kinds and the calls that carry upgrades to weapons already placed in
 * a scene. The table tests look rows up by id and compare them with the shared catalogue, with
 * hand-worked estimates and with the JSON the course scripts read. The placement tests build a
 * WeaponWorld, step it once so the weapons have started, then change a track by weapon id and read
 * the increases off the components.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/Catalogue.h"
#include "weapons/BallDetection.h"
#include "weapons/Flamethrower.h"
#include "weapons/Flames.h"
#include "weapons/Laser.h"
#include "weapons/WeaponKind.h"
#include "weapons/WeaponTestSupport.h"

namespace sf::test {

TEST(WeaponKinds, OneRowPerKindByWeaponIdWithTheCataloguesTagAndAnEstimate) {
  for (int32_t id = 0; id < kWeaponCount; ++id) {
    const WeaponKind* k = FindWeaponKind(id);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->id, id);
    EXPECT_EQ(k->Tag(), kWeaponTags[size_t(id)]);
    EXPECT_NE(k->estimatedDps, nullptr) << id;
  }
  EXPECT_EQ(FindWeaponKind(-1), nullptr);
  EXPECT_EQ(FindWeaponKind(kWeaponCount), nullptr);
  // The contact kinds never take a radius route.
  for (int32_t id : {8, 15, 17}) EXPECT_FALSE(BallDetection::Serves(id)) << id;
}

TEST(WeaponKinds, APurchaseReachesEveryPlacedWeaponOfTheKindOnceAndARestoreRebuildsIt) {
  WeaponWorld w;
  GameObject& a = w.Place("Laser", {-3, 0});
  GameObject& b = w.Place("Laser", {3, 0});
  w.Step();
  // Each call adds 0.5 to each laser, so two calls give 1.0; a weapon reached twice per call would
  // show 2.0.
  UpgradePlacedWeapons(w.GetScene(), Laser::kWeaponId, 0);
  UpgradePlacedWeapons(w.GetScene(), Laser::kWeaponId, 0);
  for (GameObject* o : {&a, &b}) EXPECT_FLOAT_EQ(o->GetComponent<Laser>()->DPSIncrease, 1.0f);
  // Track 2 at level 3 gives 4 targets: the one a laser starts with plus one per level.
  SetPlacedWeapons(w.GetScene(), Laser::kWeaponId, 2, 3);
  for (GameObject* o : {&a, &b}) EXPECT_EQ(o->GetComponent<Laser>()->targetCount, 4);
  // A kind with no weapon placed, and a track out of range, find nothing to change.
  UpgradePlacedWeapons(w.GetScene(), 5, 0);
  UpgradePlacedWeapons(w.GetScene(), Laser::kWeaponId, 3);
  EXPECT_FLOAT_EQ(a.GetComponent<Laser>()->DPSIncrease, 1.0f);
}

TEST(WeaponKinds, TheFlamethrowersRangeGoesToItAndItsFlameAndItsOtherTracksToTheFlame) {
  WeaponWorld w;
  GameObject& o = w.Place("Flamethrower");
  w.Step();
  auto& thrower = *o.GetComponent<Flamethrower>();
  auto& flame = *o.FindChild("Flame")->GetComponent<Flames>();
  // The flame and the radius trigger carry the kind's tag too: each track still
  // applies once per flamethrower.
  for (int track = 0; track < 3; ++track) UpgradePlacedWeapons(w.GetScene(), Flamethrower::kWeaponId, track);
  EXPECT_FLOAT_EQ(thrower.rangeIncrease, 0.1f);
  EXPECT_FLOAT_EQ(flame.rangeIncrease, 0.1f);
  EXPECT_FLOAT_EQ(flame.DPSIncrease, 0.8f);
  EXPECT_FLOAT_EQ(flame.areaIncrease, 0.1f);
  // Sets the level outright instead of adding to it: 4 x 0.1 = 0.4, where adding to the earlier
  // 0.1 would give 0.5.
  SetPlacedWeapons(w.GetScene(), Flamethrower::kWeaponId, 1, 4);
  EXPECT_FLOAT_EQ(thrower.rangeIncrease, 0.4f);
  EXPECT_FLOAT_EQ(flame.rangeIncrease, 0.4f);
}

TEST(WeaponKinds, EstimatesFollowTheLevels) {
  GameSettings s;
  s.laserDPS = 10;
  s.spikesDamage = 2;
  s.spikesReload = 2;
  s.spikesCount = 3;
  s.gunDamage = 10;
  s.gunReload = 1;
  // u1 to u3 are the levels of the three tracks. For id 0 the 5 in u2 leaves the estimate alone;
  // for id 7, 3 / 2 counts as 1 and 4 / 2 as 2.
  struct Case {
    int32_t id, u1, u2, u3;
    float expected;
  } cases[] = {
      {0, 0, 0, 0, 10},  {0, 2, 5, 2, 33},   // (10 + 0.5 x 2) x (2 + 1)
      {7, 0, 0, 0, 1},   {7, 0, 1, 0, 2},    // q = (3 + u2) / 2 in whole spikes
      {2, 2, 0, 10, 24},                     // (10 + 2) / (1 - 0.5)
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(FindWeaponKind(c.id)->estimatedDps(s, c.u1, c.u2, c.u3), c.expected) << c.id;
}

TEST(WeaponKinds, TheCourseScriptsNameTheLevelsAndKindsOfTheCatalogue) {
  std::ifstream in(std::string(SHRINKFALL_TEST_DIR) + "/../scripts/courses/catalogue.json");
  ASSERT_TRUE(in);
  nlohmann::json j = nlohmann::json::parse(in);
  // Sizes must match before the loops index by position; a missing key reads as null with size 0
  // and stops here too.
  ASSERT_EQ(j["levels"].size(), size_t(kLevelCount));
  ASSERT_EQ(j["weaponNames"].size(), size_t(kWeaponCount));
  ASSERT_EQ(j["weaponTags"].size(), size_t(kWeaponCount));
  for (size_t i = 0; i < size_t(kLevelCount); ++i) EXPECT_EQ(j["levels"][i].get<std::string>(), kLevelNames[i]);
  for (size_t i = 0; i < size_t(kWeaponCount); ++i) {
    EXPECT_EQ(j["weaponNames"][i].get<std::string>(), kWeaponNames[i]);
    EXPECT_EQ(j["weaponTags"][i].get<std::string>(), kWeaponTags[i]);
  }
}

}  // namespace sf::test
