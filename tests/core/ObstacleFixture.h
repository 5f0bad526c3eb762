/*
 * Loads the obstacle scene into an engine of its own with the components that GameSession
 * registers, and lets tests look up objects by path or drop balls into it.
 */
#pragma once
// Moving and turning obstacles, each far from the others, with real physics.
#include <string>

#include "app/GameSession.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"

namespace sf::test {

class ObstacleWorld {
 public:
  ObstacleWorld() {
    ComponentRegistry registry;
    GameSession::RegisterAll(registry);
    SceneLoader(engine_, registry).LoadFile(std::string(SHRINKFALL_TEST_DIR) + "/core/fixtures/obstacles.json");
  }
  Engine& engine() { return engine_; }
  GameObject& At(const std::string& path) {
    GameObject* o = engine_.GetScene().FindPath(path);
    if (!o) throw std::runtime_error("fixture has no " + path);
    return *o;
  }
  GameObject& Drop(Vec2 at) {
    // The template is dereferenced unchecked, so the scene file has to define one called Ball.
    return engine_.GetScene().Instantiate(*engine_.GetScene().FindTemplate("Ball"), {at.x, at.y, 0});
  }

 private:
  Engine engine_;
};

}  // namespace sf::test
