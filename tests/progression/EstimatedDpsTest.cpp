// The estimated DPS shown on every kind's upgrade page, against values worked out by
// hand from the estimate formulas with round tuning figures.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameSettings.h"
#include "progression/WeaponUpgrades.h"

namespace sf {
namespace {

GameSettings EstimateSettings() {
  GameSettings s;
  s.laserDPS = 10;
  s.gasDPS = 8;
  s.gunDamage = 10;
  s.gunReload = 1;
  s.flamethrowerDPS = 5;
  s.hiveDPS = 20;
  s.hiveSpawnTime = 5;
  s.hiveLifeTime = 3;
  s.cannonDamage = 10;
  s.cannonReload = 2;
  s.lightningDamage = 12;
  s.lightningReload = 1.2f;
  s.spikesDamage = 6;
  s.spikesReload = 2;
  s.spikesCount = 4;
  s.poisonDPS = 2;
  s.darkMagicDPS = 25;
  s.sawDPS = 10;
  s.sniperDamage = 20;
  s.sniperReload = 3;
  s.shockerDamage = 10;
  s.shockerReload = 1.5f;
  s.shotgunDamage = 4;
  s.shotgunReload = 1;
  s.shotgunBulletCount = 3;
  s.grenadesDamage = 15;
  s.grenadesReload = 4;
  s.pumpDamage = 10;
  s.minigunDamage = 2;
  s.minigunReload = 0.5f;
  s.virusDamage = 10;
  return s;
}

struct EstimateCase {
  int32_t id;
  int32_t u1, u2, u3;
  double expected;
};

// Each kind at levels 0 and at levels 2, 3 and 4, and the edges of the spikes'
// whole-number halving and of the poison's unused track 2.
constexpr EstimateCase kCases[] = {
    {0, 0, 0, 0, 10},    {0, 2, 3, 4, 55},       // (10 + 0.5 x 2) x (4 + 1)
    {1, 0, 0, 0, 8},     {1, 2, 3, 4, 17},       // 8 + 1.5 x (2 + 4)
    {2, 0, 0, 0, 10},    {2, 2, 3, 4, 15},       // (10 + 2) / (1 - 0.05 x 4)
    {3, 0, 0, 0, 5},     {3, 2, 3, 4, 15.84},    // (5 + 0.8 x 2) x (0.2 x (3 + 4) + 1)
    {4, 0, 0, 0, 12},    {4, 2, 3, 4, 30},       // (20 + 0.5 x 2) / (5 - 0.5 x 3) x (3 + 0.5 x 4)
    {5, 0, 0, 0, 20},    {5, 2, 3, 4, 30},       // 4 x (10 + 2) / (2 - 0.1 x 4)
    {6, 0, 0, 0, 10},    {6, 2, 3, 4, 13.4},     // (12 + 0.7 x 2) / (1.2 - 0.05 x 4)
    {7, 0, 0, 0, 6},     {7, 2, 3, 4, 17.5},     // (6 + 0.5 x 2) x ((4 + 3) div 2) / (2 - 0.2 x 4)
    {7, 0, 1, 0, 6},     {7, 0, 2, 0, 9},        // q = 5 div 2 = 2, then 6 div 2 = 3
    {8, 0, 0, 0, 8},     {8, 2, 3, 4, 24},       // 4 x (2 + 2 + 0.5 x 4)
    {8, 0, 5, 0, 8},                             // track 2 leaves the estimate alone
    {9, 0, 0, 0, 100},   {9, 2, 3, 4, 114.4},    // (25 + 0.5 x 2) x (0.1 x 4 + 4)
    {10, 0, 0, 0, 30},   {10, 2, 3, 4, 39},      // 3 x (10 + 0.5 x (2 + 4))
    {11, 0, 0, 0, 20},   {11, 2, 3, 4, 33},      // 3 x (20 + 2) x (0.05 x 4 + 1) / (3 - 0.2 x 3)
    {12, 0, 0, 0, 20},   {12, 2, 3, 4, 27.5},    // 3 x (10 + 0.5 x 2) / (1.5 - 0.1 x 3)
    {13, 0, 0, 0, 12},   {13, 2, 3, 4, 77},      // (4 + 0.2 x 2) x (4 + 3) / (1 - 0.2 x 3)
    {14, 0, 0, 0, 11.25}, {14, 2, 3, 4, 20.4},   // 3 x (15 + 2) / (4 - 0.5 x 3)
    {15, 0, 0, 0, 10},   {15, 2, 3, 4, 13.5},    // 10 + 0.7 x (2 + 3)
    {16, 0, 0, 0, 4},    {16, 2, 3, 4, 2.2 / 0.42},  // (2 + 0.1 x 2) / (0.5 - 0.02 x 4)
    {17, 0, 0, 0, 10},   {17, 2, 3, 4, 22.5},    // 10 + 2.5 x (2 + 3)
};

TEST(EstimatedDps, EveryKindFollowsItsFormula) {
  const GameSettings s = EstimateSettings();
  bool seen[kWeaponCount] = {};
  for (const EstimateCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.id << " at " << c.u1 << ", " << c.u2 << ", " << c.u3);
    WeaponUpgrades upgrades;
    upgrades.settings = &s;
    upgrades.upgrade1Levels[size_t(c.id)] = c.u1;
    upgrades.upgrade2Levels[size_t(c.id)] = c.u2;
    upgrades.upgrade3Levels[size_t(c.id)] = c.u3;
    EXPECT_NEAR(upgrades.EstimatedDps(c.id), c.expected, 1e-5 * std::abs(c.expected));
    seen[c.id] = true;
  }
  for (int32_t id = 0; id < kWeaponCount; ++id) EXPECT_TRUE(seen[id]) << "kind " << id << " has a case";
}

TEST(EstimatedDps, IsZeroWithoutATuningRecordOrForAnUnknownKind) {
  WeaponUpgrades upgrades;
  EXPECT_EQ(upgrades.EstimatedDps(0), 0.0f);
  const GameSettings s = EstimateSettings();
  upgrades.settings = &s;
  EXPECT_EQ(upgrades.EstimatedDps(-1), 0.0f);
  EXPECT_EQ(upgrades.EstimatedDps(kWeaponCount), 0.0f);
}

}  // namespace
}  // namespace sf
