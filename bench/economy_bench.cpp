// The ball economy at full load: the shipped scene with all 18 levels armed and a drop
// every 0.5 s on each, run until about 500 balls are live, then measured per fixed step
// (step and frame, as the game loop runs them) beside bare Box2D stepping a world built
// from the same static shapes and the same balls, with no engine around it.
//
// Prints RESULT economy_balls_live, economy_step_us, economy_sim_speed (game seconds
// simulated per wall second), economy_bare_step_us and economy_step_ratio (engine / bare).
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/GameSession.h"
#include "core/Catalogue.h"
#include "core/BallSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Physics.h"
#include "progression/WeaponSystem.h"

namespace {

using namespace sf;
using Clock = std::chrono::steady_clock;

constexpr int kTargetBalls = 500;
constexpr float kDropInterval = 0.5f;
constexpr int kMeasureSteps = 500;  // 10 s of game time
constexpr float kMinExtent = 0.001f;

template <class T>
T* FindComponent(Scene& scene) {
  for (GameObject* o : scene.AllActive())
    if (auto* c = o->GetComponent<T>()) return c;
  return nullptr;
}

std::vector<GameObject*> LiveBalls(Scene& scene) {
  std::vector<GameObject*> out = scene.FindAllWithTag("Ball");
  for (GameObject* g : scene.FindAllWithTag("GoldenBall")) out.push_back(g);
  return out;
}

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// ---- Bare Box2D, built from what the scene holds --------------------------------------
struct BareWorld {
  b2World world{b2Vec2(0, -9.81f)};
  struct Ball {
    b2Body* body;
    float dropX;
  };
  std::vector<Ball> balls;
  std::vector<b2Body*> toRestart;
  uint32_t rng = 12345;

  struct Listener : b2ContactListener {
    BareWorld* owner;
    void BeginContact(b2Contact* c) override {
      b2Fixture* a = c->GetFixtureA();
      b2Fixture* b = c->GetFixtureB();
      // A ball that reaches a trigger starts again at the top, as a scored ball is
      // followed by a new drop, so the load stays steady.
      if (a->IsSensor() && b->GetBody()->GetType() == b2_dynamicBody) owner->toRestart.push_back(b->GetBody());
      if (b->IsSensor() && a->GetBody()->GetType() == b2_dynamicBody) owner->toRestart.push_back(a->GetBody());
    }
  } listener;

  b2Filter FilterFor(const PhysicsWorld& physics, int layer) {
    b2Filter f;
    f.categoryBits = uint16_t(1u << layer);
    f.maskBits = 0;
    for (int other = 0; other < 16; ++other)
      if (physics.LayersCollide(layer, other)) f.maskBits |= uint16_t(1u << other);
    return f;
  }

  void AddShape(b2Body* body, const Collider& c, Vec2 scale, b2Filter filter) {
    float sx = std::abs(scale.x), sy = std::abs(scale.y);
    b2Vec2 off(c.Offset().x * scale.x, c.Offset().y * scale.y);
    b2CircleShape circle;
    b2PolygonShape poly;
    b2Shape* shape = &poly;
    switch (c.Shape()) {
      case ColliderShape::Circle:
        circle.m_radius = std::max(static_cast<const CircleCollider&>(c).Radius() * std::max(sx, sy), kMinExtent);
        circle.m_p = off;
        shape = &circle;
        break;
      case ColliderShape::Box: {
        Vec2 s = static_cast<const BoxCollider&>(c).Size();
        poly.SetAsBox(std::max(s.x * sx / 2, kMinExtent), std::max(s.y * sy / 2, kMinExtent), off, 0);
        break;
      }
      case ColliderShape::Polygon: {
        auto& pts = static_cast<const PolygonCollider&>(c).Points();
        b2Vec2 v[b2_maxPolygonVertices];
        int n = int(std::min<size_t>(pts.size(), b2_maxPolygonVertices));
        for (int i = 0; i < n; ++i) v[i] = b2Vec2(pts[i].x * scale.x + off.x, pts[i].y * scale.y + off.y);
        poly.Set(v, n);
        break;
      }
      case ColliderShape::Capsule: {
        auto& k = static_cast<const CapsuleCollider&>(c);
        float w = std::max(k.Size().x * sx, 2 * kMinExtent), h = std::max(k.Size().y * sy, 2 * kMinExtent);
        bool vertical = w == h ? k.vertical : h > w;
        float r = (vertical ? w : h) * 0.5f;
        float half = std::max((vertical ? h : w) * 0.5f - r, kMinExtent);
        float core = std::min(kMinExtent, r * 0.5f);
        poly.SetAsBox(vertical ? core : half, vertical ? half : core, off, 0);
        poly.m_radius = std::max(r - core, kMinExtent);
        break;
      }
    }
    b2FixtureDef fd;
    fd.shape = shape;
    fd.isSensor = c.isTrigger;
    fd.density = c.density;
    fd.friction = c.friction;
    fd.restitution = c.restitution;
    fd.filter = filter;
    body->CreateFixture(&fd);
  }

  BareWorld(Scene& scene, PhysicsWorld& physics, const std::vector<GameObject*>& live,
            const std::vector<float>& dropXs) {
    world.SetContactListener(&listener);
    listener.owner = this;
    std::vector<GameObject*> ballObjects = live;
    std::sort(ballObjects.begin(), ballObjects.end());
    for (GameObject* o : scene.AllActive()) {
      bool isBall = std::binary_search(ballObjects.begin(), ballObjects.end(), o);
      std::vector<const Collider*> colliders;
      for (auto& c : o->Components())
        if (auto* col = dynamic_cast<const Collider*>(c.get())) colliders.push_back(col);
      if (colliders.empty()) continue;
      b2BodyDef def;
      // Turning obstacles turn as they do in the game; sliding ones stand still here.
      int turn = o->CompareTag("Clockwise") ? -1 : o->CompareTag("CounterClockwise") ? 1 : 0;
      def.type = isBall ? b2_dynamicBody : turn ? b2_kinematicBody : b2_staticBody;
      def.angularVelocity = turn * 0.5f * kDegToRad / 0.02f;
      Vec3 p = o->WorldPosition();
      def.position = b2Vec2(p.x, p.y);
      def.angle = o->WorldRotation() * kDegToRad;
      b2Body* body = world.CreateBody(&def);
      for (const Collider* c : colliders) AddShape(body, *c, o->LossyScale(), FilterFor(physics, o->Layer()));
      if (isBall) {
        if (auto* rb = o->GetComponent<RigidBody>()) body->SetLinearVelocity(b2Vec2(rb->Velocity().x, rb->Velocity().y));
        size_t i = size_t(std::find(live.begin(), live.end(), o) - live.begin());
        balls.push_back({body, dropXs[i]});
      }
    }
  }

  float Jitter() {
    rng = rng * 1664525u + 1013904223u;
    return float(rng >> 8) / float(1u << 24) * 2 - 1;
  }

  void Step() {
    world.Step(0.02f, 8, 3);
    for (b2Body* b : toRestart)
      for (Ball& ball : balls)
        if (ball.body == b) {
          b->SetTransform(b2Vec2(ball.dropX + Jitter(), 7.0f), 0);
          b->SetLinearVelocity(b2Vec2(0, 0));
          b->SetAwake(true);
        }
    toRestart.clear();
  }
};

}  // namespace

int main() {
  GameSession::Config config;
  config.dataDir = SHRINKFALL_DATA_DIR;
  config.seed = 99;
  GameSession session(config);
  Engine& engine = session.GetEngine();
  Scene& scene = engine.GetScene();
  scene.StartPending();
  BallSystem* balls = FindComponent<BallSystem>(scene);
  WeaponSystem* weapons = FindComponent<WeaponSystem>(scene);
  if (!balls || !weapons) {
    std::fputs("economy_bench: the scene has no BallSystem or WeaponSystem\n", stderr);
    return 1;
  }
  // Every level armed, each dropping every 0.5 s: the interval is the tuning record's
  // times the drop-interval multiplier.
  balls->globalMul = kDropInterval / session.Settings().ballSpawnTime;
  for (int level = 0; level < kLevelCount; ++level) weapons->AssignWeaponTo(level, level);

  int64_t warmup = 0;
  while (LiveBalls(scene).size() < size_t(kTargetBalls) && warmup < 60 * 50) {
    engine.RunSteps(1);
    warmup++;
  }
  // From here the drops go on at their pace; balls leave as they finish or time out.
  std::vector<GameObject*> live = LiveBalls(scene);
  std::vector<float> dropXs;
  for (GameObject* b : live) dropXs.push_back(b->Parent() ? b->Parent()->WorldPosition().x : 0);
  BareWorld bare(scene, engine.Physics(), live, dropXs);

  double liveSum = 0;
  auto t0 = Clock::now();
  for (int i = 0; i < kMeasureSteps; ++i) {
    engine.RunSteps(1);
    if (i % 50 == 0) liveSum += double(LiveBalls(scene).size());
  }
  double engineSeconds = Seconds(t0, Clock::now());
  double liveAverage = liveSum / (kMeasureSteps / 50);

  auto t1 = Clock::now();
  for (int i = 0; i < kMeasureSteps; ++i) bare.Step();
  double bareSeconds = Seconds(t1, Clock::now());

  double stepUs = engineSeconds / kMeasureSteps * 1e6;
  double bareUs = bareSeconds / kMeasureSteps * 1e6;
  std::printf("warm-up: %.1f s of game time to reach %zu live balls\n", warmup * 0.02, live.size());
  std::printf("RESULT economy_balls_live %.0f balls\n", liveAverage);
  std::printf("RESULT economy_step_us %.1f us\n", stepUs);
  std::printf("RESULT economy_sim_speed %.1f x\n", kMeasureSteps * 0.02 / engineSeconds);
  std::printf("RESULT economy_bare_step_us %.1f us\n", bareUs);
  std::printf("RESULT economy_step_ratio %.2f x\n", stepUs / bareUs);
  return 0;
}
