/*
 * Pins down the timing of fixed steps and routines, and the ranges of the random source. Steps are
 * 0.02 s of game time, and Fire records the number of the step it ran in, so a test can compare a
 * whole history of calls. The frame test covers how frame time turns into steps.
 */
#include <gtest/gtest.h>

#include "platform/EngineTestSupport.h"

using namespace sf;

namespace {
// Has no behaviour of its own; it gives the tests a component that can own routines.
class Host : public ComponentBase<Host> {
 public:
  static constexpr std::string_view kTypeName = "Host";
};

struct RoutineFixture : ::testing::Test {
  Engine engine;
  // Members initialise in declaration order, so engine must stay above obj, and obj above host.
  GameObject& obj = engine.GetScene().CreateObject("Host");
  Host& host = obj.AddComponent<Host>();
  std::vector<uint64_t> firedAt;  // fixed step numbers
  void Fire() { firedAt.push_back(engine.Time().fixedStep); }
};
}  // namespace

TEST_F(RoutineFixture, WaitsWholeStepsOfGameTime) {
  // 0.8 / 0.02 = 40 steps; float rounding in 0.8f must not push the call to step 41.
  host.StartRoutine(0.8f, [&] { Fire(); });
  engine.RunSteps(39);
  EXPECT_TRUE(firedAt.empty());
  engine.RunSteps(1);
  EXPECT_EQ(firedAt, (std::vector<uint64_t>{40}));
}

TEST_F(RoutineFixture, ZeroOrNegativeWaitResumesOnTheNextStepNeverWithinTheSame) {
  host.StartRoutine(1.0f, [&] {
    Fire();
    // Started during a step: first runs on the next one, even with no wait.
    host.StartRoutine(0.0f, [&] { Fire(); });
    host.StartRoutine(-5.0f, [&] { Fire(); });
  });
  engine.RunSteps(52);
  // 1.0 s is 50 steps, and both inner routines follow on step 51, the negative wait being treated
  // like zero.
  EXPECT_EQ(firedAt, (std::vector<uint64_t>{50, 51, 51}));
}

TEST_F(RoutineFixture, TimeScaleZeroStopsRoutinesAndFixedSteps) {
  host.StartRoutine(0.1f, [&] { Fire(); });
  engine.SetTimeScale(0);
  engine.RunSteps(100);
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
  EXPECT_TRUE(firedAt.empty());
  EXPECT_EQ(engine.Time().fixedStep, 0u);
  EXPECT_EQ(engine.Time().deltaTime, 0.0f);
  engine.SetTimeScale(1);
  // The frozen time did not count toward the wait, so 0.1 s still takes these five steps.
  engine.RunSteps(5);
  EXPECT_EQ(firedAt.size(), 1u);
}

TEST_F(RoutineFixture, StopAllEndsThisComponentsRoutinesOnly) {
  GameObject& other = engine.GetScene().CreateObject("Other");
  Host& h2 = other.AddComponent<Host>();
  host.StartRoutine(0.1f, [&] { Fire(); });
  h2.StartRoutine(0.1f, [&] { firedAt.push_back(999); });
  host.StopAllRoutines();
  host.StartRoutine(0.2f, [&] { Fire(); });  // started after the stop: runs
  engine.RunSteps(20);
  // The 0.1 s wait ends on step 5 and pushes 999; the 0.2 s one ends on step 10.
  EXPECT_EQ(firedAt, (std::vector<uint64_t>{999, 10}));  // the other host's routine still ran
}

TEST_F(RoutineFixture, RoutinesEndWithTheirObjectAndCanBeStoppedOneByOne) {
  RoutineId id = host.StartRoutine(0.1f, [&] { Fire(); });
  host.StopRoutine(id);
  engine.RunSteps(10);
  EXPECT_TRUE(firedAt.empty());
  host.StartRoutine(0.1f, [&] { Fire(); });
  engine.GetScene().Destroy(obj);
  engine.RunSteps(10);
  EXPECT_TRUE(firedAt.empty());
}

TEST(GameLoop, FrameRunsDueFixedStepsAndCapsTheCatchUp) {
  Engine e;
  e.Frame(0.05f);  // 2.5 steps: two run, the half waits
  EXPECT_EQ(e.Time().fixedStep, 2u);
  e.Frame(0.01f);
  EXPECT_EQ(e.Time().fixedStep, 3u);
  // 10 s would be 500 steps. Those past the cap of 8 are dropped, not saved up, which is why the
  // empty frame that follows runs none.
  e.Frame(10.0f);  // a stall: no spiral, at most the cap
  EXPECT_EQ(e.Time().fixedStep, 3u + 8u);
  e.Frame(0.0f);
  EXPECT_EQ(e.Time().fixedStep, 11u);
  e.SetTimeScale(2);
  // At double speed 0.02 s becomes 0.04 s of game time, hence two steps.
  e.Frame(0.02f);
  EXPECT_EQ(e.Time().fixedStep, 13u);
  EXPECT_FLOAT_EQ(e.Time().deltaTime, 0.04f);
}

TEST(Random, RangesStayInsideTheirBoundsAndReplayFromASeed) {
  Random a(42), b(42);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 20000; ++i) {
    int r = a.Range(0, 100);
    ASSERT_EQ(r, b.Range(0, 100));
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 100);
    float f = a.Range(-1.0f, 1.0f);
    // The result is not needed, but b must make the same draws as a or the next integer comparison
    // would be out of sequence.
    b.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    double d = a.NextDouble();
    b.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    sawLow |= r == 0;
    sawHigh |= r == 99;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty integer range gives back its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
}
