// The scripted player in the shipped game, headless: it arms the first level, buys
// only what the money covers, and every purchase goes through the game's own shops.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameSession.h"
#include "app/GameSimulation.h"
#include "app/PacingGoals.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "core/BallSystem.h"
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

TEST_F(GameSimulationTest, TheFirstLevelDropsAtTheGamesPaceNotTwice) {
  // The player arms the first level at once; in the game its drop chain starts then and
  // only then. A kind given before the components start gets a second chain from
  // BallSystem's own start, which doubles the first run's income.
  GameSimulation sim(Options(25), *PlayerPolicy::FromName("greedy"));
  sim.Run();
  BallSystem* balls = nullptr;
  for (GameObject* o : sim.Session().GetEngine().GetScene().AllActive())
    if (auto* b = o->GetComponent<BallSystem>()) balls = b;
  ASSERT_NE(balls, nullptr);
  // Drops at 0, 10 and 20 s: no purchase in 25 s shortens the wait below 8.3 s.
  EXPECT_EQ(balls->GetDroppedCounts()[0], 3);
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

/// A three-hour run that meets every goal it can judge: purchases every 10 s for five
/// minutes, the income up from 1 at two minutes to 6 at ten, a reset at 20 minutes.
GameSimulation::Result PacedRun() {
  GameSimulation::Result r;
  r.gameSeconds = 3 * 3600;
  r.longestGapOpening = {40, 100};
  r.longestGapEarly = {500, 5000};
  for (double t = 0; t < 300; t += 10) r.purchaseMoments.push_back(t);
  r.purchaseMoments.push_back(400);
  for (double t = 0; t <= 900; t += 10) r.series.push_back({t, 0, t < 600 ? 1.0 : 6.0, 0, 0, 0});
  r.firstPrestigeAt = 1200;
  return r;
}

TEST(PacingGoals, EachGoalIsMetMissedOrLeftOpenByWhatTheRunReached) {
  using S = PacingGoals::State;
  auto v = PacingGoals::Judge(PacedRun());
  ASSERT_EQ(v.size(), 6u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(v[i].state, S::Met) << v[i].goal << ": " << v[i].measured;
  EXPECT_EQ(v[5].state, S::Open) << "three hours cannot judge an eight-hour milestone";
  EXPECT_DOUBLE_EQ(v[1].value, 10) << "the gap that runs past the five minutes counts too";
  EXPECT_DOUBLE_EQ(v[2].value, 6);

  struct Case {
    const char* what;
    void (*change)(GameSimulation::Result&);
    size_t goal;
    S state;
  };
  const Case cases[] = {
      {"an opening gap past a minute", [](auto& r) { r.longestGapOpening = {61, 200}; }, 0, S::Missed},
      {"purchases every half minute", [](auto& r) {
         r.purchaseMoments.clear();
         for (double t = 0; t < 300; t += 30) r.purchaseMoments.push_back(t);
       }, 1, S::Missed},
      {"income only four times up", [](auto& r) { for (auto& s : r.series) if (s.time >= 600) s.incomePerSecond = 4; }, 2, S::Missed},
      {"a reset at ten minutes", [](auto& r) { r.firstPrestigeAt = 600; }, 3, S::Missed},
      {"no reset in three hours", [](auto& r) { r.firstPrestigeAt = -1; }, 3, S::Met},
      {"eleven minutes without a purchase", [](auto& r) { r.longestGapEarly = {660, 5000}; }, 4, S::Missed},
      {"all levels at 20 h", [](auto& r) { r.gameSeconds = 20 * 3600; r.allLevelsAt = 20 * 3600; }, 5, S::Met},
      {"all levels at 7 h", [](auto& r) { r.gameSeconds = 7 * 3600; r.allLevelsAt = 7 * 3600; }, 5, S::Missed},
      {"31 h without all levels", [](auto& r) { r.gameSeconds = 31 * 3600; }, 5, S::Missed},
      // A short run judges no stretch it did not cover, but a gap already too long is missed.
      {"five minutes played, gaps short", [](auto& r) { r.gameSeconds = 300; }, 4, S::Open},
      {"five minutes played, income", [](auto& r) { r.gameSeconds = 300; r.series.resize(31); }, 2, S::Open},
      {"five minutes played, no reset", [](auto& r) { r.gameSeconds = 300; r.firstPrestigeAt = -1; }, 3, S::Open},
      {"five minutes played, a long gap", [](auto& r) { r.gameSeconds = 300; r.longestGapEarly = {700, 0}; }, 4, S::Missed},
  };
  for (const Case& c : cases) {
    GameSimulation::Result r = PacedRun();
    c.change(r);
    EXPECT_EQ(PacingGoals::Judge(r)[c.goal].state, c.state) << c.what;
  }
}

TEST(PacingGoals, SeveralRunsAreJudgedOnTheirMedian) {
  std::vector<GameSimulation::Result> runs(5, PacedRun());
  const double opening[] = {30, 90, 50, 70, 40};  // two of five past the minute
  for (size_t i = 0; i < 5; ++i) runs[i].longestGapOpening.seconds = opening[i];
  runs[3].firstPrestigeAt = -1;  // never reset: a value above every other
  auto s = PacingGoals::Summarise(runs);
  ASSERT_EQ(s.size(), 6u);
  EXPECT_EQ(s[0].median, 50);
  EXPECT_EQ(s[0].lowest, 30);
  EXPECT_EQ(s[0].highest, 90);
  EXPECT_EQ(s[0].state, PacingGoals::State::Met);
  EXPECT_EQ(s[3].median, 1200);
  EXPECT_EQ(s[3].highest, PacingGoals::kNever);
  runs[2].longestGapOpening.seconds = 80;  // now three of five are past it
  EXPECT_EQ(PacingGoals::Summarise(runs)[0].state, PacingGoals::State::Missed);
  EXPECT_EQ(PacingGoals::Median({1, 2, 3, 10}), 2.5);
}

}  // namespace
}  // namespace sf
