// Every course serves every projectile kind: a kind given to a course and placed on all
// its spots deals damage there within 90 seconds of game time. Each case runs the six
// kinds at once on six courses three apart, so eighteen cases cover every pair of kind
// and course.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "app/GameSession.h"
#include "app/WeaponPlacement.h"
#include "core/Catalogue.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "progression/WeaponUpgrades.h"

namespace sf {
namespace {

constexpr int kProjectileKinds[] = {16, 5, 11, 13, 7, 14};  // Minigun, Cannon, Sniper, Shotgun, Spikes, Grenades
constexpr double kPlaySeconds = 90;

class ProjectileCourses : public ::testing::TestWithParam<int> {};

TEST_P(ProjectileCourses, EachKindDealsDamageOnTheCourseItIsGiven) {
  if (!std::filesystem::exists(std::filesystem::path(SHRINKFALL_DATA_DIR) / "scene.json"))
    GTEST_SKIP() << "no shipped scene yet";
  int rotation = GetParam();
  GameSession::Config c;
  c.dataDir = SHRINKFALL_DATA_DIR;
  c.seed = 100 + uint64_t(rotation);
  GameSession session(c);
  Engine& engine = session.GetEngine();
  engine.GetScene().StartPending();
  std::pair<int, int> given[6];
  for (int k = 0; k < 6; ++k) {
    int level = (rotation + 3 * k) % kLevelCount, kind = kProjectileKinds[k];
    given[k] = {kind, level};
    ASSERT_EQ(PlaceFromOption(engine, std::to_string(level) + ":" + std::to_string(kind)), level);
  }
  engine.RunSeconds(kPlaySeconds);
  WeaponUpgrades* upgrades = engine.GetScene().Find("UISystem")->GetComponent<WeaponUpgrades>();
  ASSERT_NE(upgrades, nullptr);
  for (auto [kind, level] : given) {
    double dealt = upgrades->weaponDamages[size_t(kind)];
    std::string what = std::string(kWeaponNames[size_t(kind)]) + " on " + std::string(kLevelNames[size_t(level)]);
    EXPECT_GT(dealt, 0.0) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCourse, ProjectileCourses, ::testing::Range(0, kLevelCount));

}  // namespace
}  // namespace sf
