#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "platform/scene/Routines.h"

namespace sf {

class Engine;
class Scene;
class SceneBodies;

/// Game time as the components see it.
struct GameTime {
  double time = 0;             ///< seconds of game time since start
  float fixedDeltaTime = 0.02f;
  float deltaTime = 0;         ///< last frame's length in game time
  float unscaledDeltaTime = 0; ///< last frame's length in real time
  float timeScale = 1;
  uint64_t fixedStep = 0;      ///< number of fixed steps run
  uint64_t frame = 0;
};

/// The part of the engine the scene layer and the layers beside it (physics, audio)
/// see: the scene, the timed routines, game time, the services and the physics world
/// behind `SceneBodies`. The engine derives from it and fills it in, so none of these
/// layers includes the engine loop.
class SceneContext {
 public:
  SceneContext(const SceneContext&) = delete;
  SceneContext& operator=(const SceneContext&) = delete;

  Scene& GetScene() { return *scene_; }
  RoutineScheduler& Routines() { return routines_; }
  const GameTime& Time() const { return time_; }
  SceneBodies& Bodies() const { return *bodies_; }
  /// The engine this context is part of (for components that hand it on).
  Engine& GetEngine() const { return *engine_; }

  /// Services: game-wide objects the engine holds for components (not owned).
  template <class T>
  void Provide(T* service) {
    services_[std::type_index(typeid(T))] = const_cast<std::remove_const_t<T>*>(service);
  }
  template <class T>
  T* Find() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

 protected:
  explicit SceneContext(Engine& engine) : engine_(&engine) {}
  ~SceneContext() = default;

  Engine* engine_;
  GameTime time_;
  std::unique_ptr<Scene> scene_;
  SceneBodies* bodies_ = nullptr;
  RoutineScheduler routines_;
  std::unordered_map<std::type_index, void*> services_;
};

}  // namespace sf
