// The ball economy at full load: the shipped scene with all 18 levels armed and a drop
// every 0.5 s on each, run until about 500 balls are live, then measured per fixed step
// (step and frame, as the game loop runs them) beside bare Box2D carrying the same ball
// flow with no engine around it.
//
// The bare world starts from the same bodies (statics, laid out as the engine lays them:
// the static shapes of the objects under one parent on one body; kinematic movers; the
// live balls with their velocities and ages). After every game step it gets what that step did to
// the world from outside the physics: the balls the game dropped (same shapes, same
// places) and where each kinematic mover was sent (it moves there by velocity, as the
// engine moves it). It removes a ball that touches a finish or a fail trigger and one
// that is 30 s old, as the game does. So Box2D does the same kind of work in both, and
// the figures tell what the engine costs around it.
//
// The two step in turn, one step each, so a busy machine slows both alike; the ratio is
// the median over blocks of steps. Under callgrind (SF_CALLGRIND_VARIANT) only one side
// is counted.
//
// Prints RESULT economy_balls_live, economy_bare_balls_live, economy_step_us,
// economy_sim_speed, economy_bare_step_us, economy_step_ratio and, by instruction
// counts, economy_instructions_per_step, economy_bare_instructions_per_step and
// economy_step_instruction_ratio.
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "BenchSupport.h"
#include "app/GameSession.h"
#include "core/BallSystem.h"
#include "core/Catalogue.h"
#include "core/CheckFail.h"
#include "core/CheckFinish.h"
#include "core/UpdateBallStats.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "progression/WeaponSystem.h"

namespace {

using namespace sf;
using Clock = std::chrono::steady_clock;

constexpr int kTargetBalls = 500;
constexpr float kDropInterval = 0.5f;
constexpr int kMeasureSteps = 500;  // 10 s of game time
constexpr int kCountedSteps = 200;  // under callgrind
constexpr int kBlock = 50;
constexpr float kDt = 0.02f;
constexpr float kMinExtent = 0.001f;

template <class T>
T* FindComponent(Scene& scene) {
  for (GameObject* o : scene.AllActive())
    if (auto* c = o->GetComponent<T>()) return c;
  return nullptr;
}

std::vector<GameObject*> LiveBalls(Scene& scene) {
  std::vector<GameObject*> out = scene.FindAllWithTag(names::kBallTag);
  for (GameObject* g : scene.FindAllWithTag(names::kGoldenBallTag)) out.push_back(g);
  return out;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// ---- Shapes as the engine builds them ------------------------------------------------
struct FixturePlan {
  b2CircleShape circle;
  b2PolygonShape polygon;
  bool isCircle = false;
  bool sensor = false;
  bool removesBalls = false;  // a finish or a fail trigger
  float density = 1, friction = 0.3f, restitution = 0.1f;
  b2Filter filter;
};

struct BodyPlan {
  b2BodyType type = b2_staticBody;
  b2Vec2 position;
  float angle = 0;
  b2Vec2 velocity;
  std::vector<FixturePlan> fixtures;
};

b2Filter FilterFor(const PhysicsWorld& physics, int layer) {
  b2Filter f;
  f.categoryBits = uint16_t(1u << layer);
  f.maskBits = 0;
  for (int other = 0; other < 16; ++other)
    if (physics.LayersCollide(layer, other)) f.maskBits |= uint16_t(1u << other);
  return f;
}

FixturePlan PlanOf(const Collider& c, Vec2 scale, b2Filter filter, bool removes) {
  FixturePlan s;
  float sx = std::abs(scale.x), sy = std::abs(scale.y);
  b2Vec2 off(c.Offset().x * scale.x, c.Offset().y * scale.y);
  switch (c.Shape()) {
    case ColliderShape::Circle:
      s.isCircle = true;
      s.circle.m_radius = std::max(static_cast<const CircleCollider&>(c).Radius() * std::max(sx, sy), kMinExtent);
      s.circle.m_p = off;
      break;
    case ColliderShape::Box: {
      Vec2 z = static_cast<const BoxCollider&>(c).Size();
      s.polygon.SetAsBox(std::max(z.x * sx / 2, kMinExtent), std::max(z.y * sy / 2, kMinExtent), off, 0);
      break;
    }
    case ColliderShape::Polygon: {
      auto& pts = static_cast<const PolygonCollider&>(c).Points();
      b2Vec2 v[b2_maxPolygonVertices];
      int n = int(std::min<size_t>(pts.size(), b2_maxPolygonVertices));
      for (int i = 0; i < n; ++i) v[i] = b2Vec2(pts[i].x * scale.x + off.x, pts[i].y * scale.y + off.y);
      s.polygon.Set(v, n);
      break;
    }
    case ColliderShape::Capsule: {
      auto& k = static_cast<const CapsuleCollider&>(c);
      float w = std::max(k.Size().x * sx, 2 * kMinExtent), h = std::max(k.Size().y * sy, 2 * kMinExtent);
      bool vertical = w == h ? k.vertical : h > w;
      float r = (vertical ? w : h) * 0.5f;
      float half = std::max((vertical ? h : w) * 0.5f - r, kMinExtent);
      float core = std::min(kMinExtent, r * 0.5f);
      s.polygon.SetAsBox(vertical ? core : half, vertical ? half : core, off, 0);
      s.polygon.m_radius = std::max(r - core, kMinExtent);
      break;
    }
  }
  s.sensor = c.isTrigger;
  s.removesBalls = removes && c.isTrigger;
  s.density = c.density;
  s.friction = c.friction;
  s.restitution = c.restitution;
  s.filter = filter;
  return s;
}

BodyPlan PlanOf(GameObject& o, const PhysicsWorld& physics) {
  BodyPlan b;
  auto* rb = o.GetComponent<RigidBody>();
  b.type = !rb ? b2_staticBody
           : rb->type == BodyType::Dynamic ? b2_dynamicBody
           : rb->type == BodyType::Kinematic ? b2_kinematicBody
                                              : b2_staticBody;
  Vec3 p = o.WorldPosition();
  b.position = b2Vec2(p.x, p.y);
  b.angle = o.WorldRotation() * kDegToRad;
  if (rb && b.type == b2_dynamicBody) b.velocity = b2Vec2(rb->Velocity().x, rb->Velocity().y);
  bool removes = o.GetComponent<CheckFinish>() || o.GetComponent<CheckFail>();
  for (auto& c : o.Components())
    if (auto* col = dynamic_cast<const Collider*>(c.get()))
      b.fixtures.push_back(PlanOf(*col, o.LossyScale(), FilterFor(physics, o.Layer()), removes));
  return b;
}

// ---- Bare Box2D carrying the game's ball flow ----------------------------------------
struct BareWorld {
  b2World world{b2Vec2(0, -9.81f)};
  struct Ball {
    b2Body* body;
    float age;
  };
  std::vector<Ball> balls;
  std::vector<b2Body*> movers;  // in the order of the game's movers
  std::vector<b2Body*> toRemove;

  struct Listener : b2ContactListener {
    BareWorld* owner;
    void BeginContact(b2Contact* c) override {
      b2Fixture* a = c->GetFixtureA();
      b2Fixture* b = c->GetFixtureB();
      if (a->GetUserData().pointer && b->GetBody()->GetType() == b2_dynamicBody) owner->toRemove.push_back(b->GetBody());
      if (b->GetUserData().pointer && a->GetBody()->GetType() == b2_dynamicBody) owner->toRemove.push_back(a->GetBody());
    }
  } listener;

  BareWorld() {
    listener.owner = this;
    world.SetContactListener(&listener);
  }

  b2Body* Create(const BodyPlan& plan) {
    b2BodyDef def;
    def.type = plan.type;
    def.position = plan.position;
    def.angle = plan.angle;
    def.linearVelocity = plan.velocity;
    b2Body* body = world.CreateBody(&def);
    AddFixtures(body, plan, false);
    return body;
  }

  /// The static shapes of every object under one parent on one body at the origin, as
  /// the engine lays them out.
  std::vector<std::pair<ObjectHandle, b2Body*>> shared;
  void AddShared(ObjectHandle parent, const BodyPlan& plan) {
    auto it = std::find_if(shared.begin(), shared.end(), [&](auto& e) { return e.first == parent; });
    if (it == shared.end()) {
      b2BodyDef def;
      it = shared.insert(shared.end(), {parent, world.CreateBody(&def)});
    }
    AddFixtures(it->second, plan, true);
  }

  void AddFixtures(b2Body* body, const BodyPlan& plan, bool inWorld) {
    b2Transform xf(plan.position, b2Rot(plan.angle));
    for (FixturePlan f : plan.fixtures) {
      if (inWorld && f.isCircle) {
        f.circle.m_p = b2Mul(xf, f.circle.m_p);
      } else if (inWorld) {
        for (int i = 0; i < f.polygon.m_count; ++i) {
          f.polygon.m_vertices[i] = b2Mul(xf, f.polygon.m_vertices[i]);
          f.polygon.m_normals[i] = b2Mul(xf.q, f.polygon.m_normals[i]);
        }
        f.polygon.m_centroid = b2Mul(xf, f.polygon.m_centroid);
      }
      b2FixtureDef fd;
      fd.shape = f.isCircle ? static_cast<const b2Shape*>(&f.circle) : &f.polygon;
      fd.isSensor = f.sensor;
      fd.density = f.density;
      fd.friction = f.friction;
      fd.restitution = f.restitution;
      fd.filter = f.filter;
      fd.userData.pointer = f.removesBalls ? 1 : 0;
      body->CreateFixture(&fd);
    }
  }

  void AddBall(const BodyPlan& plan, float age) { balls.push_back({Create(plan), age}); }

  /// One step: movers head for where the game sent its own, balls age and time out,
  /// Box2D steps, the balls that reached a finish go, the game's new drops come in.
  void Step(const std::vector<b2Vec3>& moverTargets, const std::vector<BodyPlan>& drops) {
    for (size_t i = 0; i < movers.size(); ++i) {
      b2Body* m = movers[i];
      b2Vec3 t = moverTargets[i];
      m->SetLinearVelocity(b2Vec2((t.x - m->GetPosition().x) / kDt, (t.y - m->GetPosition().y) / kDt));
      m->SetAngularVelocity(std::remainder(t.z - m->GetAngle(), 2 * b2_pi) / kDt);
    }
    for (Ball& b : balls)
      if ((b.age += kDt) >= UpdateBallStats::kLifeSpan) toRemove.push_back(b.body);
    world.Step(kDt, 8, 3);
    if (!toRemove.empty()) {
      std::sort(toRemove.begin(), toRemove.end());
      toRemove.erase(std::unique(toRemove.begin(), toRemove.end()), toRemove.end());
      std::erase_if(balls, [&](const Ball& b) { return std::binary_search(toRemove.begin(), toRemove.end(), b.body); });
      for (b2Body* b : toRemove) world.DestroyBody(b);
      toRemove.clear();
    }
    for (const BodyPlan& d : drops) AddBall(d, 0);
  }
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

/// Runs this program under callgrind twice at once, counting the engine's steps in one
/// and the bare world's in the other.
bool CountBoth(const char* self, double& engine, double& bare) {
  if (std::system("command -v valgrind >/dev/null 2>&1") != 0) return false;
  std::string stem = "/tmp/sf-callgrind-economy-" + std::to_string(getpid());
  std::string cmd;
  for (const char* v : {"economy", "bare"})
    cmd += "SF_CALLGRIND_VARIANT=" + std::string(v) + " valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=" +
           stem + "-" + v + ".out " + self + " >/dev/null 2>&1 & ";
  cmd += "wait";
  std::system(cmd.c_str());
  auto total = [&](const char* v) {
    std::string path = stem + "-" + v + ".out";
    std::ifstream in(path);
    std::string line;
    double t = -1;
    while (std::getline(in, line))
      if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0) t = std::atof(line.c_str() + line.find(':') + 1);
    std::remove(path.c_str());
    return t;
  };
  engine = total("economy");
  bare = total("bare");
  return engine > 0 && bare > 0;
}

}  // namespace

int main(int, char** argv) {
  const char* variant = std::getenv("SF_CALLGRIND_VARIANT");
  bool counting = variant && bench::UnderCallgrind();
  bool countEngine = counting && std::strcmp(variant, "economy") == 0;
  bool countBare = counting && std::strcmp(variant, "bare") == 0;
  int steps = counting ? kCountedSteps : kMeasureSteps;

  GameSession::Config config;
  config.dataDir = SHRINKFALL_DATA_DIR;
  config.saveDir = "/tmp/sf-economy-bench-" + std::to_string(getpid());
  config.seed = 99;
  GameSession session(config);
  Engine& engine = session.GetEngine();
  Scene& scene = engine.GetScene();
  scene.StartPending();
  BallSystem* ballSystem = FindComponent<BallSystem>(scene);
  WeaponSystem* weapons = FindComponent<WeaponSystem>(scene);
  if (!ballSystem || !weapons) {
    std::fputs("economy_bench: the scene has no BallSystem or WeaponSystem\n", stderr);
    return 1;
  }
  // Every level armed, each dropping every 0.5 s: the interval is the tuning record's
  // times the drop-interval multiplier.
  ballSystem->globalMul = kDropInterval / session.Settings().ballSpawnTime;
  for (int level = 0; level < kLevelCount; ++level) weapons->AssignWeaponTo(level, level);

  int64_t warmup = 0;
  while (LiveBalls(scene).size() < size_t(kTargetBalls) && warmup < 60 * 50) {
    engine.RunSteps(1);
    warmup++;
  }

  // The bare world from what the scene holds now.
  BareWorld bare;
  std::vector<ObjectHandle> movers;
  std::set<uint64_t> known;
  for (GameObject* o : scene.AllActive()) {
    bool hasCollider = false;
    for (auto& c : o->Components()) hasCollider = hasCollider || dynamic_cast<const Collider*>(c.get());
    if (!hasCollider) continue;
    BodyPlan plan = PlanOf(*o, engine.Physics());
    if (plan.type == b2_dynamicBody) {
      auto* stats = o->GetComponent<UpdateBallStats>();
      bare.AddBall(plan, stats ? stats->lifeTime : 0);
      known.insert(o->Handle().Pack());
    } else if (plan.type == b2_staticBody && !o->GetComponent<RigidBody>() && !o->ParentHandle().IsNull()) {
      bare.AddShared(o->ParentHandle(), plan);
    } else {
      b2Body* body = bare.Create(plan);
      if (plan.type == b2_kinematicBody) {
        bare.movers.push_back(body);
        movers.push_back(o->Handle());
      }
    }
  }

  std::vector<b2Vec3> targets(movers.size());
  std::vector<BodyPlan> drops;
  std::vector<double> engineBlocks, bareBlocks, ratios;
  double engineBlock = 0, bareBlock = 0, liveSum = 0, bareLiveSum = 0;
  for (int i = 0; i < steps; ++i) {
    auto t0 = Clock::now();
    if (countEngine) bench::StartCounting();
    engine.RunSteps(1);
    if (countEngine) bench::StopCounting();
    auto t1 = Clock::now();
    // What this step did from outside the physics, for the bare world to repeat.
    for (size_t m = 0; m < movers.size(); ++m) {
      GameObject* o = scene.Get(movers[m]);
      if (!o) continue;  // a mover that left keeps its last target
      Vec3 p = o->WorldPosition();
      targets[m] = b2Vec3(p.x, p.y, o->WorldRotation() * kDegToRad);
    }
    drops.clear();
    std::vector<GameObject*> live = LiveBalls(scene);
    for (GameObject* b : live)
      if (known.insert(b->Handle().Pack()).second) drops.push_back(PlanOf(*b, engine.Physics()));
    auto t2 = Clock::now();
    if (countBare) bench::StartCounting();
    bare.Step(targets, drops);
    if (countBare) bench::StopCounting();
    auto t3 = Clock::now();
    engineBlock += Seconds(t1 - t0);
    bareBlock += Seconds(t3 - t2);
    if (i % kBlock == 0) {
      liveSum += double(live.size());
      bareLiveSum += double(bare.balls.size());
    }
    if ((i + 1) % kBlock == 0) {
      engineBlocks.push_back(engineBlock);
      bareBlocks.push_back(bareBlock);
      ratios.push_back(engineBlock / bareBlock);
      engineBlock = bareBlock = 0;
    }
  }
  if (counting) {
    std::error_code ignored;
    std::filesystem::remove_all(config.saveDir, ignored);
    return 0;
  }

  double stepUs = Median(engineBlocks) / kBlock * 1e6;
  double bareUs = Median(bareBlocks) / kBlock * 1e6;
  int blocks = steps / kBlock;
  std::printf("warm-up: %.1f s of game time to reach %d live balls\n", warmup * kDt, kTargetBalls);
  std::printf("RESULT economy_balls_live %.0f balls\n", liveSum / blocks);
  std::printf("RESULT economy_bare_balls_live %.0f balls\n", bareLiveSum / blocks);
  std::printf("RESULT economy_step_us %.1f us\n", stepUs);
  std::printf("RESULT economy_sim_speed %.1f x\n", kDt / (stepUs * 1e-6));
  std::printf("RESULT economy_bare_step_us %.1f us\n", bareUs);
  std::printf("RESULT economy_step_ratio %.3f x\n", Median(ratios));
  double ie = 0, ib = 0;
  if (CountBoth(argv[0], ie, ib)) {
    std::printf("RESULT economy_instructions_per_step %.0f count\n", ie / kCountedSteps);
    std::printf("RESULT economy_bare_instructions_per_step %.0f count\n", ib / kCountedSteps);
    std::printf("RESULT economy_step_instruction_ratio %.3f x\n", ie / ib);
  } else {
    std::printf("(valgrind not available: no instruction counts)\n");
  }
  std::error_code ignored;
  std::filesystem::remove_all(config.saveDir, ignored);
  return 0;
}
