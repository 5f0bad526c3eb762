// Every course serves every weapon kind: the kinds that act on contact (gas, poison,
// virus, pump) need spots that the balls touch. Each kind fills every spot of each
// course in turn and must deal damage there within 90 s of game time.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "app/WeaponPlacement.h"
#include "core/Catalogue.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "progression/WeaponUpgrades.h"

using namespace sf;

namespace {

constexpr std::array<int, 4> kContactKinds = {1, 8, 17, 15};  // gas, poison, virus, pump
constexpr double kSeconds = 90;

}  // namespace

// Four courses run side by side in each session, one contact kind on each: the courses
// never share balls, so each pair is measured as if alone.
TEST(CourseReach, EveryCourseServesEveryContactKind) {
  namespace fs = std::filesystem;
  if (!fs::exists(fs::path(SHRINKFALL_DATA_DIR) / "scene.json")) GTEST_SKIP() << "no shipped scene yet";
  fs::path saves = fs::temp_directory_path() / ("shrinkfall-reach-" + std::to_string(::getpid()));
  std::array<std::array<double, 4>, kLevelCount> damage{};
  for (int round = 0; round < kLevelCount; ++round) {
    GameSession::Config c;
    c.dataDir = SHRINKFALL_DATA_DIR;
    c.saveDir = saves;
    c.seed = 11 + uint64_t(round);
    GameSession session(c);
    Engine& engine = session.GetEngine();
    engine.GetScene().StartPending();
    for (size_t j = 0; j < kContactKinds.size(); ++j) {
      int level = (round + int(j)) % kLevelCount;
      ASSERT_EQ(PlaceFromOption(engine, std::to_string(level) + ":" + std::to_string(kContactKinds[j])), level);
    }
    engine.RunSeconds(kSeconds);
    WeaponUpgrades* upgrades = engine.GetScene().Find("UISystem")->GetComponent<WeaponUpgrades>();
    ASSERT_NE(upgrades, nullptr);
    for (size_t j = 0; j < kContactKinds.size(); ++j)
      damage[size_t((round + int(j)) % kLevelCount)][j] = upgrades->weaponDamages[size_t(kContactKinds[j])];
  }
  fs::remove_all(saves);
  for (int level = 0; level < kLevelCount; ++level) {
    std::string row = std::string(kLevelNames[size_t(level)]);
    for (size_t j = 0; j < kContactKinds.size(); ++j) {
      row += "  " + std::string(kWeaponNames[size_t(kContactKinds[j])]) + " " + std::to_string(int(damage[size_t(level)][j]));
      EXPECT_GT(damage[size_t(level)][j], 0.0)
          << kWeaponNames[size_t(kContactKinds[j])] << " deals no damage on " << kLevelNames[size_t(level)];
    }
    std::printf("%s\n", row.c_str());
  }
}
