#pragma once
// A small game scene with real physics: two levels with a floor, a low, a high and an
// oddly tagged finish, a fail trigger, a weapon spot under a radius trigger, and every
// system object the ball economy talks to.
#include <gtest/gtest.h>

#include <string>

#include "app/GameSession.h"
#include "core/BallScoring.h"
#include "core/BallSystem.h"
#include "core/GameSettings.h"
#include "core/MoneySystem.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/SceneLoader.h"
#include "services/SoundSystem.h"

namespace sf::test {

inline GameSettings EconomySettings() {
  GameSettings s;
  s.ballSpawnTime = 3;
  s.ballCost = 2;
  s.ballMinHP = 20;
  s.startMoney = 10;
  return s;
}

class EconomyWorld {
 public:
  explicit EconomyWorld(GameSettings settings = EconomySettings(), uint64_t seed = 7)
      : settings_(settings), engine_(EngineConfig{0.02f, 8, seed}) {
    engine_.Provide<const GameSettings>(&settings_);
    ComponentRegistry registry;
    GameSession::RegisterAll(registry);
    SceneLoader(engine_, registry).LoadFile(std::string(SHRINKFALL_TEST_DIR) + "/core/fixtures/economy.json");
  }

  Engine& engine() { return engine_; }
  Scene& scene() { return engine_.GetScene(); }
  const GameSettings& settings() const { return settings_; }

  GameObject& At(const std::string& path) {
    GameObject* o = scene().FindPath(path);
    if (!o) throw std::runtime_error("fixture has no " + path);
    return *o;
  }
  template <class T>
  T& Get(const std::string& path) {
    T* c = At(path).GetComponent<T>();
    if (!c) throw std::runtime_error(path + " lacks the component");
    return *c;
  }
  BallSystem& balls() { return Get<BallSystem>("BallSystem"); }
  MoneySystem& money() { return Get<MoneySystem>("MoneySystem"); }
  BallScoring& scoring() { return Get<BallScoring>("MoneySystem"); }
  SoundSystem& sound() { return Get<SoundSystem>("SoundSystem"); }
  std::string Text(const std::string& path) { return Get<TextLabel>(path).text; }

  /// A clone of template `name` at world `at` under the level object `level`.
  GameObject& Drop(const std::string& name, const std::string& level, Vec2 at, float scale = 1) {
    GameObject* t = scene().FindTemplate(name);
    if (!t) throw std::runtime_error("fixture has no template " + name);
    GameObject& b = scene().Instantiate(*t, {at.x, at.y, 0}, &At(level));
    if (scale != 1) b.SetLocalScale({scale, scale, 1});
    return b;
  }

  /// Balls (either tag) alive under `level`.
  int BallsUnder(const std::string& level) {
    int n = 0;
    for (ObjectHandle h : At(level).Children())
      if (GameObject* o = scene().Get(h); o && (o->CompareTag("Ball") || o->CompareTag("GoldenBall"))) n++;
    return n;
  }

 private:
  GameSettings settings_;
  Engine engine_;
};

}  // namespace sf::test
