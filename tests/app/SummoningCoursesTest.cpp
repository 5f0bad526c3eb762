// Every shipped course serves the summoning and lightning kinds: given a course and its
// spots filled, as by --arm L:K --place L:K, each kind deals damage there within 90 s
// of game time.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "app/GameSession.h"
#include "app/WeaponPlacement.h"
#include "core/Catalogue.h"
#include "platform/scene/GameObject.h"
#include "progression/WeaponUpgrades.h"

namespace sf {
namespace {

constexpr int kKinds[] = {4, 6, 9, 12};  // Hive, Lightning, Dark Magic, Shocker
constexpr double kLimitSeconds = 90;

// (kind, course) pairs where the kind's reach misses the balls' paths from the shipped
// spots; the spots belong to the course layout, not to the kinds.
const std::set<std::pair<int, int>> kKnownMisses = {};

using Case = std::tuple<int, int>;  // WeaponId, LevelId

class SummoningCourses : public ::testing::TestWithParam<Case> {};

TEST_P(SummoningCourses, DealDamageWithin90Seconds) {
  auto [kind, level] = GetParam();
  if (!std::filesystem::exists(std::filesystem::path(SHRINKFALL_DATA_DIR) / "scene.json"))
    GTEST_SKIP() << "no shipped scene yet";
  if (kKnownMisses.count({kind, level})) GTEST_SKIP() << "known: the course's spots miss this kind's balls";
  GameSession::Config c;
  c.dataDir = SHRINKFALL_DATA_DIR;
  c.seed = 5;
  GameSession session(c);
  Engine& engine = session.GetEngine();
  engine.GetScene().StartPending();
  ASSERT_EQ(PlaceFromOption(engine, std::to_string(level) + ":" + std::to_string(kind)), level);
  WeaponUpgrades* upgrades = engine.GetScene().Find("UISystem")->GetComponent<WeaponUpgrades>();
  ASSERT_NE(upgrades, nullptr);
  double seconds = 0;
  while (upgrades->weaponDamages[size_t(kind)] <= 0 && seconds < kLimitSeconds) {
    engine.RunSeconds(0.5);
    seconds += 0.5;
  }
  EXPECT_GT(upgrades->weaponDamages[size_t(kind)], 0.0)
      << kWeaponNames[size_t(kind)] << " on " << kLevelNames[size_t(level)];
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  auto [kind, level] = info.param;
  std::string name;
  for (char ch : kWeaponNames[size_t(kind)])
    if (ch != ' ') name += ch;
  return name + "_" + std::string(kLevelNames[size_t(level)]);
}

INSTANTIATE_TEST_SUITE_P(EveryCourse, SummoningCourses,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::Range(0, kLevelCount)), CaseName);

}  // namespace
}  // namespace sf
