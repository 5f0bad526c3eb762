// The scripted player in the shipped game, headless: it arms the first level, buys
// only what the money covers, and every purchase goes through the game's own shops.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameSession.h"
#include "app/GameSimulation.h"
#include "app/PacingGoals.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "progression/PrestigeSystem.h"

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

TEST_F(GameSimulationTest, GreedyPrestigesAtItsThresholdNotAtTheFirstPoint) {
  GameSimulation sim(Options(60), *PlayerPolicy::FromName("greedy", 2));
  Engine& engine = sim.Session().GetEngine();
  engine.RunSteps(1);
  PrestigeSystem* prestige = nullptr;
  for (GameObject* o : engine.GetScene().AllActive())
    if (auto* p = o->GetComponent<PrestigeSystem>()) prestige = p;
  ASSERT_NE(prestige, nullptr);
  // A run that has earned 1,500 offers one point: not worth a reset yet.
  prestige->AddTotalEarnings(1500);
  ASSERT_EQ(prestige->GetPrestigeGain(), 1);
  sim.Decide();
  EXPECT_EQ(sim.Recorded().prestiges, 0);
  EXPECT_EQ(prestige->GetPrestigeTotal(), 0);
  EXPECT_GE(sim.Recorded().firstPointAt, 0) << "the first point on offer is a milestone of its own";
  // At 2,000 the gain is two points, twice the one point a fresh player is weighed by.
  prestige->AddTotalEarnings(500);
  sim.Decide();
  EXPECT_EQ(sim.Recorded().prestiges, 1);
  EXPECT_EQ(prestige->GetPrestigeTotal(), 2);
  // The next reset waits for the points to double again: 2 more on 2 held.
  prestige->AddTotalEarnings(3999);  // floor(3.999) - 2 = 1
  sim.Decide();
  EXPECT_EQ(sim.Recorded().prestiges, 1);
  prestige->AddTotalEarnings(1);
  sim.Decide();
  EXPECT_EQ(sim.Recorded().prestiges, 2);
  EXPECT_EQ(prestige->GetPrestigeTotal(), 4);
}

TEST(PacingGoals, AGoalIsJudgedOnlyWhenTheRunReachedIt) {
  GameSimulation::Result r;
  r.gameSeconds = 3 * 3600;
  r.longestGapOpening = {25, 100};
  r.longestGapEarly = {700, 5000};  // over ten minutes
  r.firstPointAt = 1800;            // before the first hour
  auto v = PacingGoals::Judge(r);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].state, PacingGoals::State::Met);
  EXPECT_EQ(v[1].state, PacingGoals::State::Missed);
  EXPECT_EQ(v[2].state, PacingGoals::State::Missed);
  EXPECT_EQ(v[3].state, PacingGoals::State::Open) << "three hours cannot judge an eight-hour milestone";
  // A short run judges no stretch it did not cover, but a gap already too long is missed.
  r.gameSeconds = 300;
  r.longestGapEarly = {200, 0};
  r.firstPointAt = -1;
  v = PacingGoals::Judge(r);
  EXPECT_EQ(v[0].state, PacingGoals::State::Open);
  EXPECT_EQ(v[1].state, PacingGoals::State::Open);
  EXPECT_EQ(v[2].state, PacingGoals::State::Open);
  r.longestGapOpening = {31, 200};
  EXPECT_EQ(PacingGoals::Judge(r)[0].state, PacingGoals::State::Missed);
  // Past the upper bound without the milestone is a miss; inside the window a pass.
  r.gameSeconds = 31 * 3600;
  r.allLevelsAt = -1;
  EXPECT_EQ(PacingGoals::Judge(r)[3].state, PacingGoals::State::Missed);
  r.allLevelsAt = 20 * 3600;
  EXPECT_EQ(PacingGoals::Judge(r)[3].state, PacingGoals::State::Met);
}

}  // namespace
}  // namespace sf
