// What the weapons cost beside the physics: 18 courses of pegs with about 500 balls
// falling through, once with 66 weapons of the five beam, area and gun kinds standing
// on them (one kind a course, as the game gives them) and once with none. Balls that
// reach the bottom start again at the top at full size, so the load stays steady; balls
// that shrink under the floor are held there, as the game's balls are.
// Prints RESULT weapons_step_ratio (with / without), the two microsecond figures, and
// the same ratio by callgrind instruction counts.
//
// A separate case stands the four summoning and lightning kinds (hive, dark magic,
// shocker, lightning) on the same 66 spots: RESULT summoning_weapons_step_ratio against
// the same world without weapons, timed and counted the same way; and RESULT
// bolt_shape_us, the time one lightning bolt of 8 generations takes to draw a shape.
//
// A second case stands the six projectile kinds on the same 66 spots (one kind a
// course): RESULT projectile_weapons_step_ratio against the same world without
// weapons. A third run plays an hour of game time in the shipped scene with the six
// kinds placed on six courses and prints how many projectiles are alive at the end and
// at most (RESULT projectiles_after_hour, projectiles_max_hour).
//
// A second case, contagion: the same world without those weapons but with one virus
// weapon at the top of every course, so the infection spreads from ball to ball
// through the crowd. Prints RESULT contagion_step_ratio against the world without
// weapons, and the number of live infections (never more than the balls).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "core/GameSettings.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneLoader.h"
#include "app/ProgressionComponents.h"
#include "progression/WeaponUpgrades.h"
#include "weapons/Virused.h"
#include "weapons/Bolt.h"
#include "app/WeaponsComponents.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/EngineComponents.h"
#include "app/GameSession.h"
#include "app/WeaponPlacement.h"
#include "core/Catalogue.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using namespace sf;

constexpr int kCourses = 18;
constexpr float kCourseSpacing = 12.0f;
constexpr int kPegRows = 11, kPegCols = 5;
constexpr int kWeapons = 66;
constexpr int kBalls = 504;  // 28 a course
constexpr int kWarmup = 500;  // ten seconds: the courses fill and the weapons get to work
constexpr int kMeasured = 50;
const char* const kKinds[] = {"Laser", "Gas", "Gun", "Flamethrower", "Saw"};
const char* const kProjectileKinds[] = {"Minigun", "Cannon", "Sniper", "Shotgun", "Spikes", "Grenades"};
const char* const kSummoningKinds[] = {"Hive", "DarkMagic", "Shocker", "Lightning"};
const char* const kTemplateFiles[] = {"Gun", "GunBullet", "Laser", "Gas", "Flamethrower", "Saw",
                                      "Minigun", "MinigunBullet", "Cannon", "CannonBullet", "Sniper",
                                      "SniperBullet", "Shotgun", "ShotgunBullet", "Spikes", "Spike",
                                      "Grenades", "Grenade", "Virus", "VirusEffect", "Hive", "Bee",
                                      "DarkMagic", "Pentagram", "Shocker", "Lightning", "LightningBolt"};

enum class Armed { None, BeamAreaGun, Projectiles, Summoning };

Vec2 PegPosition(int course, int row, int col) {
  float x = course * kCourseSpacing - 3.2f + col * 1.6f + (row % 2) * 0.8f;
  return {x, 5.5f - row * 1.1f};
}
// Weapons stand in rows between the pegs, three or four a course.
Vec2 WeaponPosition(int i) {
  return {(i % kCourses) * kCourseSpacing + ((i / kCourses) - 1.5f) * 1.8f, 0.0f - 2.2f * float((i / kCourses) % 2)};
}
Vec2 BallStart(int i) {
  return {(i % kCourses) * kCourseSpacing + ((i * 37) % 100) / 50.0f - 1.0f, 7.0f + (i / kCourses) * 0.6f};
}
bool Fell(float y) { return y < -8.5f; }

/// Stands in for the ball's own life: back to the top at full size once it fell out,
/// and held at the floor when a weapon took it below.
class Recycler : public ComponentBase<Recycler> {
 public:
  static constexpr std::string_view kTypeName = "Recycler";
  float restartX = 0;
  float held = 0.2f / 1.01f;
  void FixedUpdate(float) override {
    GameObject& o = Object();
    if (Fell(o.WorldPosition().y)) {
      o.SetWorldPosition({restartX, 7.0f, 0});
      o.SetLocalScale({1, 1, 1});
      o.GetComponent<RigidBody>()->SetVelocity({0, 0});
    } else if (o.LocalScale().x < held) {
      o.SetLocalScale({held, held, 1});
    }
  }
};

struct World {
  GameSettings settings;
  Engine engine;

  explicit World(bool withWeapons) : World(withWeapons ? Armed::BeamAreaGun : Armed::None) {}
  explicit World(Armed armed)
      : settings(LoadGameSettings(std::string(SHRINKFALL_DATA_DIR) + "/settings.json")) {
    engine.Provide<const GameSettings>(&settings);
    LoadTemplates();
    Scene& s = engine.GetScene();
    s.CreateObject("UISystem").AddComponent<WeaponUpgrades>();
    int obstacle = engine.Physics().LayerFromName("Obstacle");
    int ballLayer = engine.Physics().LayerFromName("Ball");
    for (int c = 0; c < kCourses; ++c) BuildCourse(c, obstacle);
    for (int i = 0; i < kBalls; ++i) AddBall(i, ballLayer);
    for (int i = 0; armed != Armed::None && i < kWeapons; ++i) {
      Vec2 p = WeaponPosition(i);
      const char* kind = armed == Armed::BeamAreaGun ? kKinds[(i % kCourses) % 5]
                         : armed == Armed::Summoning ? kSummoningKinds[(i % kCourses) % 4]
                                                      : kProjectileKinds[(i % kCourses) % 6];
      // Projectile kinds stand on their course, as in the game: it bounds their shots.
      GameObject* course = armed == Armed::Projectiles ? s.Find("Level" + std::to_string(i % kCourses)) : nullptr;
      s.Instantiate(*s.FindTemplate(kind), {p.x, p.y, 0}, course);
    }
  }

  void LoadTemplates() {
    nlohmann::json templates = nlohmann::json::array();
    for (const char* f : kTemplateFiles)
      templates.push_back({{"include", std::string("weapons/") + f + ".json"}});
    nlohmann::json scene = {
        {"physics",
         {{"gravity", {0, -9.81}},
          {"layers", {"Default", "Ball", "Weapon", "WeaponSpot", "Obstacle", "Trigger", "Projectile"}}}},
        {"templates", templates}};
    ComponentRegistry r;
    RegisterPlatformComponents(r);
    RegisterWeaponsComponents(r);
    RegisterProgressionComponents(r);
    SceneLoader(engine, r).LoadJson(scene, "weapons bench", SHRINKFALL_DATA_DIR);
  }

  void BuildCourse(int c, int layer) {
    Scene& s = engine.GetScene();
    GameObject& level = s.CreateObject("Level" + std::to_string(c));
    level.SetLocalPosition({c * kCourseSpacing, 0, 0});
    // The course's area, which its weapons' shots do not leave.
    GameObject& backdrop = s.CreateObject("Backdrop", &level);
    backdrop.AddComponent<SpriteRenderer>().picture.parts[0].size = {9.0f, 18.0f};
    for (int r = 0; r < kPegRows; ++r)
      for (int k = 0; k < kPegCols; ++k) {
        GameObject& peg = s.CreateObject("Peg", &level);
        peg.SetLayer(layer);
        Vec2 p = PegPosition(c, r, k);
        peg.SetWorldPosition({p.x, p.y, 0});
        peg.AddComponent<CircleCollider>().SetRadius(0.15f);
      }
    for (float side : {-4.5f, 4.5f}) {
      GameObject& wall = s.CreateObject("Wall", &level);
      wall.SetLayer(layer);
      wall.SetLocalPosition({side, 0, 0});
      wall.AddComponent<BoxCollider>().SetSize({0.4f, 18});
    }
  }

  void AddBall(int i, int layer) {
    Scene& s = engine.GetScene();
    GameObject& level = *s.Find("Level" + std::to_string(i % kCourses));
    GameObject& ball = s.CreateObject("Ball", &level);
    ball.SetLayer(layer);
    ball.SetTag("Ball");
    ball.SetWorldPosition({BallStart(i).x, BallStart(i).y, 0});
    ball.AddComponent<RigidBody>();
    auto& col = ball.AddComponent<CircleCollider>();
    col.SetRadius(0.25f);
    col.friction = 0.3f;
    col.restitution = 0.1f;
    auto& life = ball.AddComponent<Recycler>();
    life.restartX = BallStart(i).x;
    life.held = settings.ballMinHP / 101.0f;
  }

  /// Live projectiles (objects on the "Projectile" layer).
  size_t Projectiles() {
    int layer = engine.Physics().LayerFromName("Projectile");
    size_t n = 0;
    for (GameObject* o : engine.GetScene().AllActive()) n += o->Layer() == layer;
    return n;
  }

  /// One virus weapon a course, just under the drop, where every ball passes.
  void PlaceViruses() {
    Scene& s = engine.GetScene();
    for (int c = 0; c < kCourses; ++c) s.Instantiate(*s.FindTemplate("Virus"), {c * kCourseSpacing + 0.3f, 6.3f, 0});
  }

  int LiveInfections() {
    int n = 0;
    for (GameObject* o : engine.GetScene().AllActive()) n += o->GetComponent<Virused>() != nullptr;
    return n;
  }

  /// One fixed step and its frame, as the headless game runs them.
  void Step() { engine.RunSteps(1); }
};

template <bool kWithWeapons>
void StepBenchmark(benchmark::State& state) {
  auto world = std::make_unique<World>(kWithWeapons);
  for (int i = 0; i < kWarmup; ++i) world->Step();
  for (auto _ : state) world->Step();
  if (kWithWeapons) {
    double total = 0;
    for (double d : world->engine.GetScene().Find("UISystem")->GetComponent<WeaponUpgrades>()->weaponDamages) total += d;
    state.counters["damage_per_step"] = total / double(kWarmup + state.iterations());
  }
}
BENCHMARK(StepBenchmark<false>)->Name("no_weapons_step")->Unit(benchmark::kMicrosecond)->Iterations(1500)->Repetitions(3)->ReportAggregatesOnly(false);
BENCHMARK(StepBenchmark<true>)->Name("weapons_step")->Unit(benchmark::kMicrosecond)->Iterations(1500)->Repetitions(3)->ReportAggregatesOnly(false);

// The six projectile kinds on the 66 spots, against the same world without weapons.
void ProjectileStepBenchmark(benchmark::State& state) {
  auto world = std::make_unique<World>(Armed::Projectiles);
  for (int i = 0; i < kWarmup; ++i) world->Step();
  for (auto _ : state) world->Step();
  double total = 0;
  for (double d : world->engine.GetScene().Find("UISystem")->GetComponent<WeaponUpgrades>()->weaponDamages) total += d;
  state.counters["damage_per_step"] = total / double(kWarmup + state.iterations());
  state.counters["projectiles"] = double(world->Projectiles());
}
BENCHMARK(ProjectileStepBenchmark)->Name("projectile_weapons_step")->Unit(benchmark::kMicrosecond)->Iterations(1500)->Repetitions(3)->ReportAggregatesOnly(false);

/// An hour of game time in the shipped scene with each projectile kind on all the spots
/// of one course: a shot that misses must not stay, so the count stays bounded.
void ProjectilesOverAnHour() {
  GameSession::Config c;
  c.dataDir = SHRINKFALL_DATA_DIR;
  c.saveDir = "/tmp/sf-weapons-bench-save";
  GameSession session(c);
  Engine& engine = session.GetEngine();
  engine.GetScene().StartPending();
  const int kinds[] = {16, 5, 11, 13, 7, 14};
  for (int k = 0; k < 6; ++k) PlaceFromOption(engine, std::to_string(3 * k) + ":" + std::to_string(kinds[k]));
  int layer = engine.Physics().LayerFromName("Projectile");
  auto count = [&] {
    size_t n = 0;
    for (GameObject* o : engine.GetScene().AllActive()) n += o->Layer() == layer;
    return n;
  };
  size_t most = 0;
  for (int second = 0; second < 3600; ++second) {
    engine.RunSeconds(1);
    most = std::max(most, count());
  }
  std::printf("RESULT projectiles_after_hour %zu count\n", count());
  std::printf("RESULT projectiles_max_hour %zu count\n", most);
}

// The contagion case, apart from the weapons case above: the world without weapons,
// plus the viruses.
void ContagionBenchmark(benchmark::State& state) {
  auto world = std::make_unique<World>(false);
  world->PlaceViruses();
  for (int i = 0; i < kWarmup; ++i) world->Step();
  int most = 0;
  for (auto _ : state) {
    world->Step();
    state.PauseTiming();
    if (state.iterations() % 100 == 0) most = std::max(most, world->LiveInfections());
    state.ResumeTiming();
  }
  state.counters["infections_most"] = most;
  state.counters["balls"] = kBalls;
}
BENCHMARK(ContagionBenchmark)->Name("contagion_step")->Unit(benchmark::kMicrosecond)->Iterations(1500)->Repetitions(3)->ReportAggregatesOnly(false);

int CountedContagionRun() {
  World world(false);
  world.PlaceViruses();
  for (int i = 0; i < kWarmup; ++i) world.Step();
  sf::bench::StartCounting();
  for (int i = 0; i < kMeasured; ++i) world.Step();
  sf::bench::StopCounting();
  std::printf("live infections %d of %d balls\n", world.LiveInfections(), kBalls);
  return 0;
}

int CountedRun(Armed armed) {
  World world(armed);
  for (int i = 0; i < kWarmup; ++i) world.Step();
  sf::bench::StartCounting();
  for (int i = 0; i < kMeasured; ++i) world.Step();
  sf::bench::StopCounting();
  return 0;
}

// --- The summoning and lightning kinds ---------------------------------------------

/// The best time of one step over a few runs of `steps` steps, in microseconds.
double BestStepMicroseconds(World& world, int steps, int runs) {
  double best = 1e300;
  for (int r = 0; r < runs; ++r) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) world.Step();
    auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::micro>(t1 - t0).count() / steps);
  }
  return best;
}

/// One bolt of 8 generations under an orthographic camera, as the lightning draws it:
/// the time of one shape, from the anchors to the polyline and its cell.
double BoltShapeMicroseconds() {
  Engine engine;
  Scene& scene = engine.GetScene();
  scene.CreateObject("Camera").AddComponent<Camera>();
  GameObject& from = scene.CreateObject("From");
  GameObject& to = scene.CreateObject("To");
  to.SetWorldPosition({1.5f, -2.0f, 0});
  GameObject& object = scene.CreateObject("Bolt");
  object.AddComponent<LineRenderer>();
  Bolt& bolt = object.AddComponent<Bolt>();
  bolt.Generations = 8;
  bolt.Columns = 4;
  bolt.AnimationMode = LightningBoltAnimationMode::Random;
  bolt.StartObject = from.Handle();
  bolt.EndObject = to.Handle();
  scene.StartPending();
  constexpr int kShapes = 4000;
  double best = 1e300;
  for (int r = 0; r < 5; ++r) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kShapes; ++i) bolt.Trigger();
    auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::micro>(t1 - t0).count() / kShapes);
  }
  benchmark::DoNotOptimize(bolt.Line()->points.data());
  return best;
}

/// The summoning case, apart from the benchmarks above: both worlds warmed up alike,
/// then timed runs of each in turn (so a busy machine slows both alike), the fastest of
/// each kept; and callgrind counts of both.
void SummoningFigures(const char* self) {
  constexpr int kTimed = 300, kRuns = 5;
  World bareWorld(Armed::None), armedWorld(Armed::Summoning);
  for (int i = 0; i < kWarmup; ++i) {
    bareWorld.Step();
    armedWorld.Step();
  }
  double bare = 1e300, armed = 1e300;
  for (int r = 0; r < kRuns; ++r) {
    bare = std::min(bare, BestStepMicroseconds(bareWorld, kTimed, 1));
    armed = std::min(armed, BestStepMicroseconds(armedWorld, kTimed, 1));
  }
  double total = 0;
  for (double d : armedWorld.engine.GetScene().Find("UISystem")->GetComponent<WeaponUpgrades>()->weaponDamages) total += d;
  std::printf("summoning damage per step: %.2f\n", total / double(kWarmup + kTimed * kRuns));
  std::printf("RESULT summoning_no_weapons_step_us %.1f us\n", bare);
  std::printf("RESULT summoning_weapons_step_us %.1f us\n", armed);
  std::printf("RESULT summoning_weapons_step_ratio %.3f x\n", armed / bare);
  double ib = sf::bench::CountInstructions(self, "no_weapons");
  double im = sf::bench::CountInstructions(self, "summoning");
  if (ib > 0 && im > 0) std::printf("RESULT summoning_weapons_step_instruction_ratio %.3f x\n", im / ib);
  std::printf("RESULT bolt_shape_us %.2f us\n", BoltShapeMicroseconds());
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* v = std::getenv("SF_CALLGRIND_VARIANT")) {
    std::string variant = v;
    if (variant == "contagion") return CountedContagionRun();
    return CountedRun(variant == "weapons" ? Armed::BeamAreaGun
                      : variant == "projectile_weapons" ? Armed::Projectiles
                      : variant == "summoning"          ? Armed::Summoning
                                                        : Armed::None);
  }
  int status = sf::bench::CompareAgainstBaseline(
      argc, argv, "no_weapons", std::vector<std::string>{"weapons", "projectile_weapons", "contagion"}, kMeasured);
  SummoningFigures(argv[0]);
  ProjectilesOverAnHour();
  return status;
}
