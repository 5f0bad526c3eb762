// The catalogue is the one source of every weapon, level and prestige track. This is
// the one place that types the game's tables a second time, by hand from the rules, so
// that a slip in the catalogue file shows up here and nowhere else needs the numbers.
#include <gtest/gtest.h>

#include <string_view>

#include "core/Catalogue.h"

namespace sf {
namespace {

// One upgrade track as the rules give it. The factors are whole numbers small enough for a float
// to hold exactly, so they can be compared without a tolerance.
struct Track {
  int32_t maxLevel;
  double basePrice;
  float factor;
  float step;
};

// One weapon kind; its position in kRules is its id, and tracks[0] is what the messages call track
// 1.
struct Kind {
  std::string_view name, tag;
  Track tracks[3];
};

// Per kind: max / first price / factor of tracks 1 to 3, and what one level adds to the
// field the track changes.
const Kind kRules[] = {
    {"Laser", "WeaponLaser", {{10, 5, 14, 0.5f}, {10, 10, 13, 0.1f}, {3, 1000, 1100, 1}}},
    {"Gas", "WeaponGas", {{16, 10, 5, 0.5f}, {5, 20, 140, 0.1f}, {5, 100, 100, 1.0f}}},
    {"Gun", "WeaponGun", {{8, 8, 25, 1.0f}, {10, 10, 13, 0.1f}, {12, 4, 9, 0.05f}}},
    {"Flamethrower", "WeaponFlamethrower", {{10, 8, 13, 0.8f}, {10, 10, 13, 0.1f}, {5, 15, 150, 0.1f}}},
    {"Hive", "WeaponHive", {{8, 10, 24, 0.5f}, {7, 20, 35, 0.5f}, {6, 30, 58, 0.5f}}},
    {"Cannon", "WeaponCannon", {{6, 30, 58, 2}, {10, 10, 13, 0.2f}, {17, 2, 5, 0.1f}}},
    {"Lightning", "WeaponLightning", {{10, 8, 13, 0.7f}, {10, 8, 13, 0.1f}, {10, 8, 13, 0.05f}}},
    {"Spikes", "WeaponSpikes", {{5, 5, 185, 0.5f}, {4, 50, 380, 2}, {5, 20, 140, 0.2f}}},
    {"Poison", "", {{8, 10, 24, 1}, {12, 4, 9, 0.5f}, {5, 10, 160, 1}}},
    {"Dark Magic", "WeaponDarkMagic", {{8, 5, 26, 0.5f}, {6, 20, 62, 0.5f}, {5, 30, 130, 0.1f}}},
    {"Saw", "WeaponSaw", {{16, 10, 5, 0.5f}, {5, 20, 140, 0.1f}, {5, 100, 100, 1.0f}}},
    {"Sniper", "WeaponSniper", {{11, 10, 10, 1}, {11, 10, 10, 0.2f}, {6, 30, 58, 0.05f}}},
    {"Shocker", "WeaponShocker", {{8, 8, 25, 0.5f}, {4, 100, 320, 0.1f}, {6, 40, 55, 0.2f}}},
    {"Shotgun", "WeaponShotgun", {{16, 7, 5, 0.2f}, {7, 15, 36, 0.2f}, {4, 70, 350, 1}}},
    {"Grenades", "WeaponGrenades", {{14, 15, 6, 1}, {5, 100, 100, 0.5f}, {5, 100, 100, 0.1f}}},
    {"Pump", "WeaponPump", {{10, 10, 13, 0.7f}, {10, 10, 13, 0.7f}, {10, 10, 13, 0.5f}}},
    {"Minigun", "WeaponMinigun", {{6, 10, 70, 0.1f}, {5, 40, 125, 0.2f}, {5, 40, 125, 0.02f}}},
    {"Virus", "", {{5, 5, 185, 0.5f}, {4, 50, 380, 1}, {5, 20, 140, 1}}},
};

// Walks both tables in step, so a kind moved to another row fails even when its own numbers are
// right.
TEST(Catalogue, EveryWeaponKindsTracksAreThoseOfTheRules) {
  // Must stop the test on a mismatch, because the loop uses positions in kRules to index
  // kKindTable.
  ASSERT_EQ(std::size(kRules), size_t(kWeaponCount));
  for (size_t w = 0; w < std::size(kRules); ++w) {
    const KindRow& row = kKindTable[w];
    // Each row's id has to equal its position, so that an id can serve directly as an index into
    // the table.
    EXPECT_EQ(row.id, int32_t(w));
    EXPECT_EQ(row.name, kRules[w].name) << w;
    EXPECT_EQ(row.tag, kRules[w].tag) << w;
    for (size_t t = 0; t < 3; ++t) {
      const Track& want = kRules[w].tracks[t];
      const TrackRow& got = row.tracks[t];
      EXPECT_EQ(got.maxLevel, want.maxLevel) << row.name << " track " << t + 1;
      EXPECT_EQ(got.basePrice, want.basePrice) << row.name << " track " << t + 1;
      EXPECT_EQ(got.priceFactor, want.factor) << row.name << " track " << t + 1;
      // Exact comparison of floats: the catalogue must hold the same value as the literal here. A
      // step stored as the double 0.1 would differ from 0.1f and fail.
      EXPECT_EQ(got.step, want.step) << row.name << " track " << t + 1;
    }
  }
}

// Unlike the weapon tracks, these are compared by title too, which pins their order. Other code
// may pick a track by position: index 1 is the time between drops, whose 16 levels of 0.5 take 8
// seconds off in all.
TEST(Catalogue, TheLevelTracksAreThoseOfTheRules) {
  const std::string_view titles[] = {"Base ball cost", "Time between ball drops", "Increase finish value"};
  const Track rules[] = {{19, 5, 4, 1}, {16, 8, 5, 0.5f}, {18, 15, 4, 0.5f}};
  for (size_t t = 0; t < 3; ++t) {
    const TrackRow& got = kLevelTrackTable[t];
    EXPECT_EQ(got.title, titles[t]);
    EXPECT_EQ(got.maxLevel, rules[t].maxLevel) << got.title;
    EXPECT_EQ(got.basePrice, rules[t].basePrice) << got.title;
    EXPECT_EQ(got.priceFactor, rules[t].factor) << got.title;
    EXPECT_EQ(got.step, rules[t].step) << got.title;
  }
}

// Order matters here as well, since upgrades are looked up by index; the messages count them from
// 1. The cost factor is an integer in this table, not a float as in the tracks.
TEST(Catalogue, ThePrestigeUpgradesAreThoseOfTheRules) {
  struct Upgrade {
    int32_t maxLevel;
    double baseCost;
    int32_t factor;
    std::string_view title;
  };
  const Upgrade rules[] = {{17, 1, 5, ""},
                           {20, 1, 4, "Ball cost multiplier"},
                           {5, 50, 150, "Ball drop rate"},
                           {9, 10, 20, "Increase finish multiplier"},
                           {10, 10, 14, "Max offline income time"},
                           {15, 1, 6, "Increase golden ball chance"},
                           {6, 2, 100, "More money after reset"}};
  ASSERT_EQ(std::size(rules), size_t(kPrestigeUpgradeCount));
  // The loop leaves the step out; only the drop-rate upgrade's step is checked, after the loop.
  for (size_t i = 0; i < std::size(rules); ++i) {
    const PrestigeRow& got = kPrestigeTable[i];
    EXPECT_EQ(got.maxLevel, rules[i].maxLevel) << "upgrade " << i + 1;
    EXPECT_EQ(got.baseCost, rules[i].baseCost) << "upgrade " << i + 1;
    EXPECT_EQ(got.costFactor, rules[i].factor) << "upgrade " << i + 1;
    EXPECT_EQ(got.title, rules[i].title) << "upgrade " << i + 1;
  }
  // Each level of the drop-rate upgrade takes 0.1 off the factor of the time between drops.
  EXPECT_EQ(kPrestigeTable[2].step, 0.1f);
}

// Typed as plain numbers on purpose: the tests above measure their tables against the constants,
// so a constant and its table changed together could otherwise pass unnoticed.
TEST(Catalogue, CountsTheLevelsKindsAndSpotsOfTheGame) {
  EXPECT_EQ(kLevelCount, 18);
  EXPECT_EQ(kWeaponCount, 18);
  EXPECT_EQ(kWeaponSpotCount, 66);
  // Only the two ends of the name list are pinned; a swap between them would not fail here.
  EXPECT_EQ(kLevelNames.front(), "LevelPochinko");
  EXPECT_EQ(kLevelNames.back(), "LevelFinal");
}

}  // namespace
}  // namespace sf
