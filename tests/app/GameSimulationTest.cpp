// The scripted player in the shipped game, headless: it arms the first level, buys
// only what the money covers, and every purchase goes through the game's own shops.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameSimulation.h"

namespace sf {
namespace {

class GameSimulationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("sf-simulate-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  GameSimulation::Options Options(double seconds) {
    GameSimulation::Options o;
    o.dataDir = SHRINKFALL_DATA_DIR;
    o.saveDir = dir_;
    o.hours = seconds / 3600;
    return o;
  }
  std::filesystem::path dir_;
};

TEST_F(GameSimulationTest, GreedyArmsTheFirstLevelAndBuysWithinItsMoney) {
  GameSimulation sim(Options(90), *PlayerPolicy::FromName("greedy"));
  GameSimulation::Result r = sim.Run();
  ASSERT_FALSE(r.timeline.empty());
  EXPECT_EQ(r.timeline.front().time, 0);
  EXPECT_NE(r.timeline.front().what.find("first level kind"), std::string::npos);
  EXPECT_GE(r.purchases, 2);
  EXPECT_NEAR(r.gameSeconds, 90, 0.1);
  for (const auto& s : r.series) EXPECT_GE(s.money, 0) << "at " << s.time;
  // An offer dearer than the money is refused by the game's own rule.
  PlayerView v = sim.View();
  for (const Purchase& p : v.offers)
    if (!p.PaidInPoints() && p.price > v.money) {
      double before = sim.View().money;
      EXPECT_FALSE(sim.Buy(p)) << p.Describe();
      EXPECT_EQ(sim.View().money, before);
    }
}

TEST_F(GameSimulationTest, LevelsOnlyPlacesNoWeapon) {
  GameSimulation::Result r = GameSimulation(Options(60), *PlayerPolicy::FromName("levels-only")).Run();
  for (const auto& e : r.timeline) EXPECT_EQ(e.what.find("first weapon "), std::string::npos) << e.what;
}

}  // namespace
}  // namespace sf
