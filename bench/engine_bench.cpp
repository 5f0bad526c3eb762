// The engine's cost beside bare Box2D on a world the size of a full game: 18 courses of
// static obstacles, 66 circle triggers, 500 dynamic balls falling through and 300 small
// kinematic projectile triggers. Balls that reach the bottom start again at the top, so
// the load stays steady. Prints RESULT engine_step_ratio (engine / bare) by time and by
// callgrind instruction counts.
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Physics.h"

namespace {

using namespace sf;

constexpr int kCourses = 18;
constexpr float kCourseSpacing = 12.0f;
constexpr int kPegRows = 11, kPegCols = 5;  // 55 pegs a course, ~1000 static shapes
constexpr int kTriggers = 66;
constexpr int kBalls = 500;
constexpr int kProjectiles = 300;
constexpr float kDt = 0.02f;
constexpr int kWarmup = 150;

// World coordinates, course offset included. Odd rows shift by half a column, so pegs sit under
// the gaps of the row above: course 1, row 1, column 0 gives x = 12 - 3.2 + 0.8 = 9.6 and y = 4.4.
Vec2 PegPosition(int course, int row, int col) {
  float x = course * kCourseSpacing - 3.2f + col * 1.6f + (row % 2) * 0.8f;
  return {x, 5.5f - row * 1.1f};
}
// Both divisions are on integers: i % kCourses picks the course, i / kCourses the slot across it.
// For i = 20 that is course 2, slot 1, so x = 24 - 0.9 = 23.1. With 66 triggers the fourth slot is
// filled on the first 12 courses only.
Vec2 TriggerPosition(int i) { return {(i % kCourses) * kCourseSpacing + ((i / kCourses) - 1.5f) * 1.8f, 0.5f}; }
Vec2 BallStart(int i) { return {(i % kCourses) * kCourseSpacing + ((i * 37) % 100) / 50.0f - 1.0f, 7.0f + (i / kCourses) * 0.6f}; }
// A circle of radius 1.2 around a trigger of radius 1.5, with i as the phase. The place depends on
// the step number alone, so no error builds up over a long run.
Vec2 ProjectileAt(int i, uint64_t step) {
  Vec2 c = TriggerPosition(i % kTriggers);
  float a = float(step) * 0.05f + i;
  return {c.x + std::cos(a) * 1.2f, c.y + std::sin(a) * 1.2f};
}
// The limit lies below the last peg row (-5.5) but above the wall ends (-9), so a ball is caught
// while still between its walls.
bool Fell(float y) { return y < -8.5f; }

// ---- Bare Box2D ---------------------------------------------------------------------
struct BareWorld {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> balls, projectiles;
  uint64_t step = 0;
  int enters = 0;
  struct Listener : b2ContactListener {
    int* enters;
    // Solid contacts arrive here too and add 0; a contact with at least one sensor adds 1. Box2D
    // makes no contact between two non-dynamic bodies, so projectiles inside static triggers are
    // not counted, only balls meeting either.
    void BeginContact(b2Contact* c) override { *enters += c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor(); }
  } listener;

  BareWorld() {
    // The listener points into this object and the world points at the listener, so a BareWorld
    // must stay where it was built.
    listener.enters = &enters;
    world.SetContactListener(&listener);
    // A default definition is a static body. CreateBody copies what it needs, so one definition
    // serves all static bodies as long as the position is set before each call.
    b2BodyDef sd;
    for (int c = 0; c < kCourses; ++c) {
      for (int r = 0; r < kPegRows; ++r)
        for (int k = 0; k < kPegCols; ++k) {
          sd.position = b2Vec2(PegPosition(c, r, k).x, PegPosition(c, r, k).y);
          b2CircleShape peg;
          peg.m_radius = 0.15f;
          world.CreateBody(&sd)->CreateFixture(&peg, 0);
        }
      for (float side : {-4.5f, 4.5f}) {
        sd.position = b2Vec2(c * kCourseSpacing + side, 0);
        b2PolygonShape wall;
        // SetAsBox takes half extents: this is the same 0.4 by 18 wall that EngineWorld makes with
        // SetSize.
        wall.SetAsBox(0.2f, 9);
        world.CreateBody(&sd)->CreateFixture(&wall, 0);
      }
    }
    for (int i = 0; i < kTriggers; ++i) {
      sd.position = b2Vec2(TriggerPosition(i).x, TriggerPosition(i).y);
      b2CircleShape s;
      s.m_radius = 1.5f;
      b2FixtureDef fd;
      fd.shape = &s;
      fd.isSensor = true;
      world.CreateBody(&sd)->CreateFixture(&fd);
    }
    for (int i = 0; i < kBalls; ++i) {
      b2BodyDef bd;
      bd.type = b2_dynamicBody;
      bd.position = b2Vec2(BallStart(i).x, BallStart(i).y);
      b2CircleShape s;
      s.m_radius = 0.25f;
      b2FixtureDef fd;
      fd.shape = &s;
      fd.density = 1;
      fd.friction = 0.3f;
      fd.restitution = 0.1f;
      balls.push_back(world.CreateBody(&bd));
      balls.back()->CreateFixture(&fd);
    }
    for (int i = 0; i < kProjectiles; ++i) {
      b2BodyDef bd;
      bd.type = b2_kinematicBody;
      Vec2 p = ProjectileAt(i, 0);
      bd.position = b2Vec2(p.x, p.y);
      b2CircleShape s;
      s.m_radius = 0.05f;
      b2FixtureDef fd;
      fd.shape = &s;
      fd.isSensor = true;
      projectiles.push_back(world.CreateBody(&bd));
      projectiles.back()->CreateFixture(&fd);
    }
  }

  void Step() {
    // Advanced first, so the targets below are where the projectiles should be at the end of this
    // step.
    step++;
    for (int i = 0; i < kProjectiles; ++i) {
      Vec2 t = ProjectileAt(i, step);
      b2Vec2 p = projectiles[i]->GetPosition();
      // Velocity that covers the remaining distance in exactly one step. The orbit advances about
      // 0.06 units a step, so the speed is about 0.06 / 0.02 = 3.
      projectiles[i]->SetLinearVelocity(b2Vec2((t.x - p.x) / kDt, (t.y - p.y) / kDt));
    }
    world.Step(kDt, 8, 3);
    for (int i = 0; i < kBalls; ++i)
      if (Fell(balls[i]->GetPosition().y)) {
        // Only x comes from the start position. A ball that began at 23.2 re-enters at 7.0, just
        // above the top pegs, and Recycler uses the same height. Its velocity is cleared as well,
        // or it would go on at the speed it fell with.
        balls[i]->SetTransform(b2Vec2(BallStart(i).x, 7.0f), 0);
        balls[i]->SetLinearVelocity(b2Vec2(0, 0));
      }
  }
};

// ---- The engine ---------------------------------------------------------------------
class Recycler : public ComponentBase<Recycler> {
 public:
  static constexpr std::string_view kTypeName = "Recycler";
  float restartX = 0;
  float lifeTime = 0;
  void FixedUpdate(float dt) override {
    lifeTime += dt;
    if (Fell(Object().WorldPosition().y)) {
      Object().SetWorldPosition({restartX, 7.0f, 0});
      // Needs a RigidBody on the same object; the pointer is used unchecked, and EngineWorld adds
      // one to every ball.
      Object().GetComponent<RigidBody>()->SetVelocity({0, 0});
    }
  }
};

class Counter : public ComponentBase<Counter> {
 public:
  static constexpr std::string_view kTypeName = "Counter";
  std::vector<ObjectHandle> inside;
  void OnTriggerEnter(GameObject& o) override { inside.push_back(o.Handle()); }
  // Removes one entry per exit, so an object entered twice stays listed until its second exit.
  // Erasing keeps the order of the rest.
  void OnTriggerExit(GameObject& o) override {
    for (size_t i = 0; i < inside.size(); ++i)
      if (inside[i] == o.Handle()) {
        inside.erase(inside.begin() + long(i));
        break;
      }
  }
};

class Mover : public ComponentBase<Mover> {
 public:
  static constexpr std::string_view kTypeName = "Mover";
  int index = 0;
  void FixedUpdate(float) override {
    Vec2 p = ProjectileAt(index, GetEngine().Time().fixedStep);
    Object().SetWorldPosition({p.x, p.y, 0});
  }
};

// Builds the same layout as BareWorld out of engine objects and components. It offers the same
// Step(), which is all the templates below ask of a world.
struct EngineWorld {
  Engine engine;
  EngineWorld() {
    Scene& s = engine.GetScene();
    PhysicsWorld& w = engine.Physics();
    // The SetLayer numbers below are positions in this list counted from zero: 1 for balls, 2 for
    // triggers, 3 for pegs and walls, 4 for projectiles.
    w.DefineLayers({"Default", "Ball", "Trigger", "Obstacle", "Projectile"});
    for (int c = 0; c < kCourses; ++c) {
      GameObject& level = s.CreateObject("Level" + std::to_string(c));
      level.SetLocalPosition({c * kCourseSpacing, 0, 0});
      for (int r = 0; r < kPegRows; ++r)
        for (int k = 0; k < kPegCols; ++k) {
          GameObject& peg = s.CreateObject("Peg", &level);
          peg.SetLayer(3);
          Vec2 p = PegPosition(c, r, k);
          // PegPosition already contains the course offset, so it is set as a world position; the
          // walls below give only their offset from the level.
          peg.SetWorldPosition({p.x, p.y, 0});
          peg.AddComponent<CircleCollider>().SetRadius(0.15f);
        }
      for (float side : {-4.5f, 4.5f}) {
        GameObject& wall = s.CreateObject("Wall", &level);
        wall.SetLayer(3);
        wall.SetLocalPosition({side, 0, 0});
        wall.AddComponent<BoxCollider>().SetSize({0.4f, 18});
      }
    }
    for (int i = 0; i < kTriggers; ++i) {
      GameObject& weapon = s.CreateObject("Weapon");
      weapon.SetLocalPosition({TriggerPosition(i).x, TriggerPosition(i).y, 0});
      GameObject& check = s.CreateObject("BallCheck", &weapon);
      check.SetLayer(2);
      auto& c = check.AddComponent<CircleCollider>();
      c.isTrigger = true;
      c.SetRadius(1.5f);
      check.AddComponent<Counter>().inside.reserve(64);
    }
    for (int i = 0; i < kBalls; ++i) {
      // The same modulus as in BallStart, so a ball's parent is the course it falls through. The
      // levels must exist by now, as the result of Find is dereferenced at once.
      GameObject& level = *s.Find("Level" + std::to_string(i % kCourses));
      GameObject& ball = s.CreateObject("Ball", &level);
      ball.SetLayer(1);
      ball.SetWorldPosition({BallStart(i).x, BallStart(i).y, 0});
      ball.AddComponent<RigidBody>();
      auto& col = ball.AddComponent<CircleCollider>();
      col.SetRadius(0.25f);
      col.friction = 0.3f;
      col.restitution = 0.1f;
      ball.AddComponent<Recycler>().restartX = BallStart(i).x;
    }
    for (int i = 0; i < kProjectiles; ++i) {
      GameObject& p = s.CreateObject("Bullet");
      p.SetLayer(4);
      Vec2 at = ProjectileAt(i, 0);
      p.SetWorldPosition({at.x, at.y, 0});
      p.AddComponent<RigidBody>().type = BodyType::Kinematic;
      auto& c = p.AddComponent<CircleCollider>();
      c.isTrigger = true;
      c.SetRadius(0.05f);
      p.AddComponent<Mover>().index = i;
    }
  }
  void Step() { engine.FixedStep(); }
};

template <class World>
void StepBenchmark(benchmark::State& state) {
  // Building the world and the warm-up stay outside the timed loop. The 150 steps are 3 s of game
  // time, which lets the balls spread down the course first.
  auto world = std::make_unique<World>();
  for (int i = 0; i < kWarmup; ++i) world->Step();
  for (auto _ : state) world->Step();
}
// The names must begin with the stems passed in main plus "_step", which is how
// CompareAgainstBaseline finds them. The fixed iteration count times both worlds over the same
// steps, and reporting each repetition lets the reporter keep the fastest.
BENCHMARK(StepBenchmark<BareWorld>)->Name("bare_box2d_step")->Unit(benchmark::kMicrosecond)->Iterations(1500)->Repetitions(3)->ReportAggregatesOnly(false);
BENCHMARK(StepBenchmark<EngineWorld>)->Name("engine_step")->Unit(benchmark::kMicrosecond)->Iterations(1500)->Repetitions(3)->ReportAggregatesOnly(false);

template <class World>
int CountedRun() {
  World world;
  for (int i = 0; i < kWarmup; ++i) world.Step();
  sf::bench::StartCounting();
  // These 50 steps must equal the countedSteps passed in main, which divides the total by it.
  for (int i = 0; i < 50; ++i) world.Step();
  sf::bench::StopCounting();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Set in the child process that CountInstructions starts. It has to be checked first, or the
  // child would run the benchmarks and launch callgrind again instead of being counted.
  if (const char* v = std::getenv("SF_CALLGRIND_VARIANT"))
    return std::string(v) == "bare_box2d" ? CountedRun<BareWorld>() : CountedRun<EngineWorld>();
  return sf::bench::CompareAgainstBaseline(argc, argv, "bare_box2d", "engine", 50);
}
