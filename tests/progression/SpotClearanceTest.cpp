// Weapons are solid: balls bump into them. A weapon on a spot must not hold the balls, so
// full-size balls dropped on every course, with a weapon body on every spot, must hardly
// ever come to rest against one. The bodies do not shrink the balls, as real weapons would:
// the narrowest gaps are tested.
#include <gtest/gtest.h>

#include <filesystem>
#include <unordered_map>
#include <vector>

#include "app/GameSession.h"
#include "core/BallSystem.h"
#include "core/Catalogue.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Physics.h"
#include "progression/WeaponSystem.h"

namespace sf {
namespace {

constexpr int kBallsPerLevel = 16;
constexpr int64_t kDropEverySteps = 250;  // 5 s: twice the game's pace
constexpr int64_t kGraceSteps = 1000;     // after the last drop
/// A ball that stays this long against a weapon body without moving is held.
constexpr double kHeldSeconds = 2;

template <class T>
T* FindComponent(Scene& scene) {
  for (GameObject* o : scene.AllActive())
    if (auto* c = o->GetComponent<T>()) return c;
  return nullptr;
}

struct Body {
  int level;
  Vec2 at;  ///< world position
};

struct Watched {
  int level;
  Vec2 last;
  double still = 0;
  bool held = false;
};

class HeldBalls {
 public:
  explicit HeldBalls(uint64_t seed) {
    GameSession::Config c;
    c.dataDir = SHRINKFALL_DATA_DIR;
    c.seed = seed;
    session_ = std::make_unique<GameSession>(c);
    scene().StartPending();
  }

  /// Balls held by a weapon on level `level`, the only course left active: the courses
  /// share the physics world, and a change to one must not stir the balls of another.
  int Run(int level) {
    auto* balls = FindComponent<BallSystem>(scene());
    auto* weapons = FindComponent<WeaponSystem>(scene());
    if (!balls || !weapons) return {};
    PlaceBodies(*weapons);
    if (level < 0 || size_t(level) >= balls->levels.size()) return -1;
    for (size_t l = 0; l < balls->levels.size(); ++l)
      if (GameObject* other = scene().Get(balls->levels[l]); other && int(l) != level) other->SetActive(false);
    int held = 0;
    GameObject* original = scene().Get(balls->ballTemplate);
    Engine& engine = session_->GetEngine();
    int64_t lastDrop = kDropEverySteps * (kBallsPerLevel - 1);
    for (int64_t step = 0; step <= lastDrop + kGraceSteps; ++step) {
      if (step % kDropEverySteps == 0 && step <= lastDrop) Drop(*balls, *original, level);
      engine.RunSteps(1);
      Watch(held);
    }
    return held;
  }

 private:
  Scene& scene() { return session_->GetEngine().GetScene(); }

  // The body every weapon kind stands on, without its behaviour.
  void PlaceBodies(WeaponSystem& weapons) {
    float radius = scene().FindTemplate("Laser")->GetComponent<CircleCollider>()->Radius();
    int layer = session_->GetEngine().Physics().LayerFromName("Weapon");
    for (ObjectHandle h : weapons.weaponsUnused) {
      GameObject* spot = scene().Get(h);
      if (!spot) continue;
      GameObject& body = scene().CreateObject("WeaponBody", spot->Parent());
      body.SetWorldPosition(spot->WorldPosition());
      body.SetLayer(layer);
      body.AddComponent<CircleCollider>().SetRadius(radius);
      bodies_.push_back({LevelIdFromName(spot->Tag()), spot->WorldPosition().XY()});
      radius_ = radius;
      spot->SetActive(false);
    }
  }

  void Drop(BallSystem& balls, const GameObject& original, int l) {
    GameObject* level = scene().Get(balls.levels[size_t(l)]);
    float u = session_->GetEngine().GetRandom().Range(-1.0f, 1.0f);
    GameObject& b = scene().Instantiate(original, {level->WorldPosition().x + u, BallSystem::kDropHeight, 0}, level);
    watched_[b.Handle()] = {l, b.WorldPosition().XY()};
  }

  void Watch(int& held) {
    for (auto it = watched_.begin(); it != watched_.end();) {
      GameObject* b = scene().Get(it->first);
      if (!b) {
        it = watched_.erase(it);
        continue;
      }
      Watched& w = it->second;
      Vec2 p = b->WorldPosition().XY();
      bool touching = false;
      for (const Body& body : bodies_)
        touching = touching || (body.level == w.level && (p - body.at).Length() < 0.25f * b->LocalScale().x + radius_ + 0.03f);
      bool still = (p - w.last).Length() < 0.004f;
      w.last = p;
      w.still = touching && still ? w.still + 0.02 : 0;
      if (w.still >= kHeldSeconds && !w.held) {
        w.held = true;
        held++;
      }
      ++it;
    }
  }

  std::unique_ptr<GameSession> session_;
  std::vector<Body> bodies_;
  float radius_ = 0.3f;
  std::unordered_map<ObjectHandle, Watched> watched_;
};

TEST(SpotClearance, NoWeaponOnAnySpotHoldsTheFullSizeBalls) {
  if (!std::filesystem::exists(std::filesystem::path(SHRINKFALL_DATA_DIR) / "scene.json"))
    GTEST_SKIP() << "no shipped scene";
  // The balls bounce chaotically and a rare one may settle for a moment (a real weapon
  // would shrink it free); a spot in the balls' way holds most of those that pass it.
  constexpr int kRarely = kBallsPerLevel / 8;
  for (int l = 0; l < kLevelCount; ++l)
    for (uint64_t seed : {31, 32}) {
      int held = HeldBalls(seed).Run(l);
      EXPECT_LE(held, kRarely) << kLevelNames[size_t(l)] << ", seed " << seed << ": " << held << " of "
                               << kBallsPerLevel << " balls came to rest against a weapon";
    }
}

}  // namespace
}  // namespace sf
