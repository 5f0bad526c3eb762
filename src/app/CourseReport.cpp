/*
 * Drops balls on the levels of the game's scene and tallies where they end, one row for each level
 * and scale. RunScale builds a fresh engine for a scale, with the finish and fail triggers swapped
 * for versions that write to a shared Ledger. It then steps the engine, dropping balls at a fixed
 * interval, until all are gone or the grace time is over. Balls that vanish without a noted
 * outcome are judged by their age.
 */
#include "app/CourseReport.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "app/GameSession.h"
#include "core/BallSystem.h"
#include "core/Catalogue.h"
#include "core/CheckFail.h"
#include "core/CheckFinish.h"
#include "core/GameSettings.h"
#include "platform/Engine.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"

namespace sf {

namespace {

enum class Outcome { Pending, Low, High, Fail, Timeout };

/// Where every dropped ball ended, filled in by the watched triggers.
struct Ledger {
  struct Ball {
    int level;
    double dropped;
    Outcome outcome = Outcome::Pending;
    double ended = 0;
  };
  // Keeps every ball for the final tally, while inFlight shrinks as balls disappear.
  std::unordered_map<ObjectHandle, Ball> balls;
  std::vector<ObjectHandle> inFlight;
  const Engine* engine = nullptr;

  void Note(const GameObject& ball, Outcome outcome) {
    auto it = balls.find(ball.Handle());
    // The first outcome stands: a ball that touches a second trigger is not counted again, and
    // objects that are not in the ledger are ignored.
    if (it == balls.end() || it->second.outcome != Outcome::Pending) return;
    it->second.outcome = outcome;
    it->second.ended = engine->Time().time;
  }
};

/// A finish that notes which kind of finish a ball reached before scoring it as usual.
class WatchedFinish : public ComponentBase<WatchedFinish, CheckFinish> {
 public:
  static constexpr std::string_view kTypeName = "CheckFinish";
  Ledger* ledger = nullptr;
  void OnTriggerEnter(GameObject& other) override {
    // The ball is noted before the base class acts on it, so the entry does not depend on what
    // scoring does to the ball.
    if (Object().CompareTag(names::kRewardHighTag)) ledger->Note(other, Outcome::High);
    else if (Object().CompareTag(names::kRewardLowTag)) ledger->Note(other, Outcome::Low);
    CheckFinish::OnTriggerEnter(other);
  }
};

/// A fail trigger that notes the balls it removes.
class WatchedFail : public ComponentBase<WatchedFail, CheckFail> {
 public:
  static constexpr std::string_view kTypeName = "CheckFail";
  Ledger* ledger = nullptr;
  void OnTriggerEnter(GameObject& other) override {
    ledger->Note(other, Outcome::Fail);
    CheckFail::OnTriggerEnter(other);
  }
};

BallSystem* FindBallSystem(Scene& scene) {
  for (GameObject* o : scene.AllActive())
    if (auto* b = o->GetComponent<BallSystem>()) return b;
  return nullptr;
}

/// A ball that vanished without reaching a trigger ran out of time if it had lived
/// its span (a little slack for the steps it took).
constexpr double kTimeoutAge = 29.9;
// Longer than kTimeoutAge, so even the last ball dropped can reach that age before the run stops.
constexpr int kGrace = 40;  // seconds after the last drop before giving up on a ball

}  // namespace

// Failed balls pay nothing but still count in the divisor: with 10 balls and 4 fails, the pay of
// the other 6 is divided by 10.
double CourseReport::Row::MeanPayout() const {
  if (balls == 0) return 0;
  return (low * kLowPay + high * kHighPay + timeout * kTimeoutPay) / balls;
}

std::vector<CourseReport::Row> CourseReport::Run() {
  std::vector<Row> rows;
  for (float s : options_.scales) {
    std::vector<Row> r = RunScale(s);
    rows.insert(rows.end(), r.begin(), r.end());
  }
  return rows;
}

std::vector<CourseReport::Row> CourseReport::RunScale(float scale) {
  // The settings and the ledger are declared before the engine, so they outlive it and the
  // components that point at them.
  GameSettings settings = LoadGameSettings(options_.dataDir / "settings.json");
  Ledger ledger;
  ComponentRegistry registry;
  GameSession::RegisterAll(registry);
  // The watched classes take the game's own type names, after RegisterAll and before the scene
  // loads, so that the loader builds them in place of the plain ones.
  registry.Register("CheckFinish", [&ledger] {
    auto c = std::make_unique<WatchedFinish>();
    c->ledger = &ledger;
    return c;
  });
  registry.Register("CheckFail", [&ledger] {
    auto c = std::make_unique<WatchedFail>();
    c->ledger = &ledger;
    return c;
  });
  EngineConfig config;
  config.seed = options_.seed;
  Engine engine(config);
  ledger.engine = &engine;
  engine.Provide<const GameSettings>(&settings);
  SceneLoader(engine, registry).LoadFile(options_.dataDir / "scene.json");
  Scene& scene = engine.GetScene();

  BallSystem* balls = FindBallSystem(scene);
  GameObject* original = balls ? scene.Get(balls->ballTemplate) : nullptr;
  // Past this check balls is known to be non-null too, since original can only be found through
  // it.
  if (!original) throw LoadError("scene.json: no BallSystem with a ball template");
  std::vector<int> levels = options_.levels;
  if (levels.empty())
    for (int i = 0; i < int(balls->levels.size()); ++i) levels.push_back(i);

  float interval = options_.interval >= 0 ? options_.interval : settings.ballSpawnTime;
  // At least one step, because an interval of 0 would otherwise make the modulo below divide by
  // zero. With a 0.02 s step, 0.5 s becomes 25 steps.
  int64_t stepsPerDrop = std::max<int64_t>(1, std::llround(interval / engine.Time().fixedDeltaTime));
  // The first drop is at step 0, so 3 balls at 25 steps apart fall at steps 0, 25 and 50.
  int64_t lastDropStep = stepsPerDrop * (options_.balls - 1);
  int64_t endStep = lastDropStep + int64_t(kGrace / engine.Time().fixedDeltaTime);
  Random& random = engine.GetRandom();

  for (int64_t step = 0; step <= endStep; ++step) {
    if (step % stepsPerDrop == 0 && step <= lastDropStep) {
      for (int id : levels) {
        // A negative id turns into a huge size_t and fails the same test as one past the end. Such
        // a level gets no balls but still gets a row.
        GameObject* level = size_t(id) < balls->levels.size() ? scene.Get(balls->levels[size_t(id)]) : nullptr;
        if (!level) continue;
        float u = random.Range(-1.0f, 1.0f);
        Vec3 at{level->WorldPosition().x + u, BallSystem::kDropHeight, 0};
        GameObject& ball = scene.Instantiate(*original, at, level, 0);
        ball.SetLocalScale({scale, scale, 1});
        // Entered before the next step runs, so a trigger that fires in it finds the ball.
        ledger.balls[ball.Handle()] = {id, engine.Time().time};
        ledger.inFlight.push_back(ball.Handle());
      }
    }
    engine.FixedStep();
    // A handle that no longer resolves means the ball is gone. If no trigger noted it, one that
    // lived 29.95 s counts as a timeout and one that lived 12 s as a fail.
    std::erase_if(ledger.inFlight, [&](ObjectHandle h) {
      if (scene.Get(h)) return false;
      Ledger::Ball& b = ledger.balls[h];
      if (b.outcome == Outcome::Pending) {
        b.outcome = engine.Time().time - b.dropped >= kTimeoutAge ? Outcome::Timeout : Outcome::Fail;
        b.ended = engine.Time().time;
      }
      return true;
    });
    // Before the last drop an empty list is only a gap between drops, so it must not end the run.
    if (step > lastDropStep && ledger.inFlight.empty()) break;
  }

  std::vector<Row> rows;
  for (int id : levels) {
    Row row;
    row.level = id;
    row.name = id >= 0 && id < kLevelCount ? std::string(kLevelNames[size_t(id)]) : std::to_string(id);
    row.scale = scale;
    double finishTime = 0;
    for (auto& [h, b] : ledger.balls) {
      if (b.level != id) continue;
      row.balls++;
      switch (b.outcome) {
        case Outcome::Low: row.low++; finishTime += b.ended - b.dropped; break;
        case Outcome::High: row.high++; finishTime += b.ended - b.dropped; break;
        case Outcome::Fail: row.fail++; break;
        // Still rolling when the run ended counts as running out of time.
        case Outcome::Timeout: case Outcome::Pending: row.timeout++; break;
      }
    }
    // Only balls that reached a finish have a time worth averaging; the test also avoids dividing
    // by zero.
    if (row.low + row.high > 0) row.meanTime = finishTime / (row.low + row.high);
    rows.push_back(row);
  }
  return rows;
}

void CourseReport::PrintTable(const std::vector<Row>& rows, std::FILE* out) {
  // NAN differs from every scale, so the first row always prints the header, and the isnan test
  // leaves out the blank line before it. Rows of one scale must be neighbours, as Run returns
  // them.
  float scale = NAN;
  for (const Row& r : rows) {
    if (r.scale != scale) {
      if (!std::isnan(scale)) std::fputc('\n', out);
      scale = r.scale;
      std::fprintf(out, "%-15s %5s %5s %6s %6s %6s %7s %9s %11s\n", "level", "scale", "balls", "low", "high",
                   "fail", "timeout", "mean_time", "mean_payout");
    }
    // A level without balls divides by 1, so its shares print as 0.
    double n = r.balls ? r.balls : 1;
    std::fprintf(out, "%-15s %5.2f %5d %6.3f %6.3f %6.3f %7.3f %9.2f %11.3f\n", r.name.c_str(), r.scale, r.balls,
                 r.low / n, r.high / n, r.fail / n, r.timeout / n, r.meanTime, r.MeanPayout());
  }
}

void CourseReport::PrintCsv(const std::vector<Row>& rows, std::FILE* out) {
  std::fputs("level,scale,balls,low,high,fail,timeout,mean_time,mean_payout\n", out);
  for (const Row& r : rows) {
    double n = r.balls ? r.balls : 1;
    std::fprintf(out, "%s,%.2f,%d,%.4f,%.4f,%.4f,%.4f,%.3f,%.4f\n", r.name.c_str(), r.scale, r.balls, r.low / n,
                 r.high / n, r.fail / n, r.timeout / n, r.meanTime, r.MeanPayout());
  }
}

}  // namespace sf
