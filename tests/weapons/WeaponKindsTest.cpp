/*
 * Tests the table of weapon kinds and the two ways upgrade levels reach weapons already placed:
 * UpgradePlacedWeapons adds one step of a track, SetPlacedWeapons puts a track at a given level.
 * Valid tracks are numbered 0 to 2. The estimates are checked against figures worked out by hand,
 * and the compiled tables against the JSON catalogue entry by entry.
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
  // Ids just outside 0 to kWeaponCount - 1 are answered with null, so a caller with an unchecked
  // id has to test the result.
  EXPECT_EQ(FindWeaponKind(-1), nullptr);
  EXPECT_EQ(FindWeaponKind(kWeaponCount), nullptr);
  // The contact kinds never take a radius route.
  for (int32_t id : {8, 15, 17}) EXPECT_FALSE(BallDetection::Serves(id)) << id;
}

TEST(WeaponKinds, APurchaseReachesEveryPlacedWeaponOfTheKindOnceAndARestoreRebuildsIt) {
  WeaponWorld w;
  GameObject& a = w.Place("Laser", {-3, 0});
  GameObject& b = w.Place("Laser", {3, 0});
  // The step lets both lasers start before the purchases; starting is when a weapon reads its
  // levels from the upgrade record.
  w.Step();
  UpgradePlacedWeapons(w.GetScene(), Laser::kWeaponId, 0);
  UpgradePlacedWeapons(w.GetScene(), Laser::kWeaponId, 0);
  for (GameObject* o : {&a, &b}) EXPECT_FLOAT_EQ(o->GetComponent<Laser>()->DPSIncrease, 2 * TrackStep(0, 0));
  // Track 2 at level 3 means one target plus three, so 4. The level replaces what was there,
  // whereas each call above added a step.
  SetPlacedWeapons(w.GetScene(), Laser::kWeaponId, 2, 3);
  for (GameObject* o : {&a, &b}) EXPECT_EQ(o->GetComponent<Laser>()->targetCount, 4);
  // A kind with no weapon placed, and a track out of range, find nothing to change.
  UpgradePlacedWeapons(w.GetScene(), 5, 0);
  UpgradePlacedWeapons(w.GetScene(), Laser::kWeaponId, 3);
  EXPECT_FLOAT_EQ(a.GetComponent<Laser>()->DPSIncrease, 2 * TrackStep(0, 0));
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
  const int32_t id = Flamethrower::kWeaponId;
  EXPECT_FLOAT_EQ(thrower.rangeIncrease, TrackStep(id, 1));
  EXPECT_FLOAT_EQ(flame.rangeIncrease, TrackStep(id, 1));
  EXPECT_FLOAT_EQ(flame.DPSIncrease, TrackStep(id, 0));
  EXPECT_FLOAT_EQ(flame.areaIncrease, TrackStep(id, 2));
  // Setting level 4 gives four steps, not five, although the loop above had already applied one.
  SetPlacedWeapons(w.GetScene(), id, 1, 4);
  EXPECT_FLOAT_EQ(thrower.rangeIncrease, 4 * TrackStep(id, 1));
  EXPECT_FLOAT_EQ(flame.rangeIncrease, 4 * TrackStep(id, 1));
}

TEST(WeaponKinds, EstimatesFollowTheLevels) {
  GameSettings s;
  s.laserDPS = 10;
  s.spikesDamage = 2;
  s.spikesReload = 2;
  s.spikesCount = 3;
  s.gunDamage = 10;
  s.gunReload = 1;
  struct Case {
    int32_t id, u1, u2, u3;
    float expected;
  } cases[] = {
      {0, 0, 0, 0, 10},  {0, 2, 5, 2, 33},   // (10 + 0.5 x 2) x (2 + 1)
      {7, 0, 0, 0, 1},   {7, 0, 1, 0, 2},    // q = (3 + u2) / 2 in whole spikes
      {2, 2, 0, 10, 24},                     // (10 + 2) / (1 - 0.5)
  };
  // Worked rows: the laser at 11 a second on 3 targets gives 33, and its range level 5 adds
  // nothing. For id 7, 3 / 2 is cut to 1 and 4 / 2 is 2, so one level doubles the estimate. The
  // gun's 12 damage every 0.5 s gives 24.
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(FindWeaponKind(c.id)->estimatedDps(s, c.u1, c.u2, c.u3), c.expected) << c.id;
}

// The game's table is generated from the catalogue file the course scripts read: the
// two hold the same levels, kinds and tracks, to the bit.
TEST(WeaponKinds, TheGameReadsTheCatalogueFileOfTheCourseScripts) {
  std::ifstream in(std::string(SHRINKFALL_TEST_DIR) + "/../scripts/courses/catalogue.json");
  ASSERT_TRUE(in);
  nlohmann::json j = nlohmann::json::parse(in);
  // The sizes are asserted first because the loops below index the compiled tables and the JSON
  // with the same counter.
  ASSERT_EQ(j["levels"].size(), size_t(kLevelCount));
  ASSERT_EQ(j["kinds"].size(), size_t(kWeaponCount));
  EXPECT_EQ(j["weaponSpots"].get<int>(), kWeaponSpotCount);
  for (size_t i = 0; i < size_t(kLevelCount); ++i) EXPECT_EQ(j["levels"][i].get<std::string>(), kLevelNames[i]);
  auto same = [](const nlohmann::json& t, const TrackRow& row, const std::string& what) {
    EXPECT_EQ(t["field"].get<std::string>(), row.field) << what;
    // Compared exactly, without a tolerance; the JSON number is narrowed to float before the
    // comparison.
    EXPECT_EQ(t["step"].get<float>(), row.step) << what;
    EXPECT_EQ(t["maxLevel"].get<int32_t>(), row.maxLevel) << what;
    EXPECT_EQ(t["basePrice"].get<double>(), row.basePrice) << what;
    EXPECT_EQ(t["priceFactor"].get<float>(), row.priceFactor) << what;
    EXPECT_EQ(t["title"].get<std::string>(), row.title) << what;
    EXPECT_EQ(t["text"].get<std::string>(), row.text) << what;
  };
  for (size_t i = 0; i < size_t(kWeaponCount); ++i) {
    // The position in the file is the weapon id, so reordering the kinds in the JSON fails here
    // even if each entry is intact.
    const nlohmann::json& k = j["kinds"][i];
    EXPECT_EQ(k["name"].get<std::string>(), kWeaponNames[i]);
    EXPECT_EQ(k["tag"].get<std::string>(), kWeaponTags[i]);
    EXPECT_EQ(k["template"].get<std::string>(), kKindTable[i].templateName);
    for (size_t t = 0; t < 3; ++t)
      same(k["tracks"][t], kKindTable[i].tracks[t], std::string(kWeaponNames[i]) + " track " + std::to_string(t + 1));
  }
  for (size_t t = 0; t < 3; ++t) same(j["levelTracks"][t], kLevelTrackTable[t], "level track " + std::to_string(t + 1));
  ASSERT_EQ(j["prestigeUpgrades"].size(), size_t(kPrestigeUpgradeCount));
  for (size_t i = 0; i < size_t(kPrestigeUpgradeCount); ++i) {
    const nlohmann::json& u = j["prestigeUpgrades"][i];
    EXPECT_EQ(u["maxLevel"].get<int32_t>(), kPrestigeTable[i].maxLevel) << i;
    EXPECT_EQ(u["baseCost"].get<double>(), kPrestigeTable[i].baseCost) << i;
    EXPECT_EQ(u["costFactor"].get<int32_t>(), kPrestigeTable[i].costFactor) << i;
    // The step is optional in the file: an entry without it reads as 0, and the table must then
    // hold 0 too.
    EXPECT_EQ(u.value("step", 0.0f), kPrestigeTable[i].step) << i;
    EXPECT_EQ(u["title"].get<std::string>(), kPrestigeTable[i].title) << i;
  }
}

}  // namespace sf::test
