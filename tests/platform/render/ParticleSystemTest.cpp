/*
 * Runs a particle emitter inside a real engine and checks how many particles live, where they fly
 * and when the emitter counts as playing. Load builds a scene with one emitter at (1, 2), and the
 * tests then advance game time and read the system back. Expected counts follow from rate,
 * lifetime and elapsed time.
 */
#include <gtest/gtest.h>

#include "platform/EngineTestSupport.h"
#include "platform/render/ParticleSystem.h"

using namespace sf;
using namespace sf::test;
using nlohmann::json;

namespace {
// The fields are spliced in straight after the type, so a non-empty string must start with a
// comma.
ParticleSystem& Load(Engine& e, const std::string& fields) {
  LoadScene(e, json::parse(R"({"objects": [{"name": "Fx", "position": [1, 2], "components": [{"type": "ParticleSystem")" +
                           fields + "}]}]}"));
  return *e.GetScene().Find("Fx")->GetComponent<ParticleSystem>();
}
}  // namespace

TEST(ParticleSystem, EmitsAtItsRateAndParticlesDieAfterTheirLifetime) {
  Engine e;
  ParticleSystem& p = Load(e, R"(, "rate": 50, "startLifetime": 0.5, "spread": 0)");
  e.RunSeconds(0.2);
  EXPECT_NEAR(double(p.ParticleCount()), 10, 1);
  e.RunSeconds(1.0);
  // Steady state: rate x lifetime alive.
  EXPECT_NEAR(double(p.ParticleCount()), 25, 2);
  for (const Particle& q : p.Particles()) EXPECT_LT(q.age, 0.5f);
}

TEST(ParticleSystem, StopEndsEmissionAndPlayingEndsWithTheLastParticle) {
  Engine e;
  ParticleSystem& p = Load(e, R"(, "rate": 40, "startLifetime": 0.3)");
  e.RunSeconds(0.5);
  ASSERT_TRUE(p.IsPlaying());
  p.Stop();
  // Playing turns false at the call itself, while particles already out live on until their 0.3 s
  // are over.
  EXPECT_FALSE(p.IsPlaying());
  size_t left = p.ParticleCount();
  EXPECT_GT(left, 0u);
  e.RunSeconds(0.4);
  EXPECT_EQ(p.ParticleCount(), 0u);
  p.Play();
  e.RunSeconds(0.1);
  EXPECT_GT(p.ParticleCount(), 0u);
  // Clear drops the live particles without stopping the system.
  p.Clear();
  EXPECT_EQ(p.ParticleCount(), 0u);
  EXPECT_TRUE(p.IsPlaying());
}

TEST(ParticleSystem, NonLoopingCycleStopsByItselfOnceItsParticlesDie) {
  Engine e;
  ParticleSystem& p = Load(e, R"(, "looping": false, "duration": 0.2, "rate": 0, "burst": 12, "startLifetime": 0.3)");
  e.RunSteps(1);
  EXPECT_EQ(p.ParticleCount(), 12u);
  e.RunSeconds(0.25);
  // About 0.27 s in, the 0.2 s cycle is past, but the burst lives to 0.3 s and keeps the system
  // playing.
  EXPECT_TRUE(p.IsPlaying());
  EXPECT_FALSE(p.IsEmitting());
  e.RunSeconds(0.2);
  EXPECT_FALSE(p.IsPlaying());
}

TEST(ParticleSystem, ParticlesFlyWithinTheConeAndFollowColourAndSizeKeys) {
  Engine e;
  ParticleSystem& p = Load(e, R"(, "rate": 100, "startSpeed": 4, "direction": 0, "spread": 20, "startSize": 1,
      "colorOverLife": ["#ff0000", "#0000ff"], "sizeOverLife": [1, 0.5], "startLifetime": 2)");
  e.RunSeconds(0.5);
  ASSERT_GT(p.ParticleCount(), 20u);
  for (const Particle& q : p.Particles()) {
    float angle = std::atan2(q.velocity.y, q.velocity.x) * kRadToDeg;
    // Spread is the full cone, so 20 degrees means 10 to either side of the direction.
    EXPECT_LE(std::abs(angle), 10.01f);
    EXPECT_GE(q.position.x, 1.0f);
  }
  Particle half;
  half.age = 1, half.lifetime = 2, half.startSize = 1;
  // Halfway through its life, the size keys 1 and 0.5 blend to 0.75.
  EXPECT_FLOAT_EQ(p.SizeOf(half), 0.75f);
  Color c = p.ColorOf(half);
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.b, 0.5f);
}

TEST(ParticleSystem, FreezesWhileGameTimeStandsStill) {
  Engine e;
  ParticleSystem& p = Load(e, R"(, "rate": 50)");
  e.RunSeconds(0.2);
  size_t n = p.ParticleCount();
  Vec2 first = p.Particles().front().position;
  e.SetTimeScale(0);
  e.RunSteps(20);
  EXPECT_EQ(p.ParticleCount(), n);
  EXPECT_EQ(p.Particles().front().position, first);
}

TEST(ParticleSystem, MaxParticlesCapsTheCount) {
  Engine e;
  // A thousand particles would be due in this second and none would die of age, so the cap is what
  // holds the count at 30.
  ParticleSystem& p = Load(e, R"(, "rate": 1000, "maxParticles": 30, "startLifetime": 5)");
  e.RunSeconds(1);
  EXPECT_EQ(p.ParticleCount(), 30u);
}
