#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Input.h"
#include "platform/base/Random.h"
#include "platform/scene/Routines.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneContext.h"

namespace sf {

class PhysicsWorld;
class ScreenOverlay;
class UiSystem;

struct EngineConfig {
  float fixedDeltaTime = 0.02f;
  /// At most this many fixed steps per frame; a longer frame drops the remainder
  /// rather than spiralling.
  int maxCatchUpSteps = 8;
  uint64_t seed = 0x5eed5eedULL;
};

/// The engine context: scene, physics, timed routines, input, random source and the
/// services (game-wide records such as the tuning record) that components look up.
/// One loop drives everything; there are no threads. The scene, routines, time and
/// services live in the SceneContext it derives from, where the lower layers see them.
class Engine : public SceneContext {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  PhysicsWorld& Physics() { return *physics_; }
  Input& GetInput() { return input_; }
  /// Hit-tests touches against the UI controls each frame before components see them.
  UiSystem& Ui() { return *ui_; }
  Random& GetRandom() { return random_; }

  /// 0 stops fixed steps, timed routines and game-time frame lengths.
  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  float TimeScale() const { return time_.timeScale; }

  /// One real frame of `realSeconds`: runs the fixed steps that are due, then the
  /// frame callbacks.
  void Frame(float realSeconds);
  /// Exactly one fixed step, whatever the time scale.
  void FixedStep();
  /// Headless: `steps` times one fixed step followed by a frame of one step's length,
  /// deterministic and with no clock. Honours the time scale (0 runs frames only).
  void RunSteps(int64_t steps);
  void RunSeconds(double seconds);

  /// Shows `overlay` over the game from now on (not owned; remove it before it goes).
  /// Overlays see each frame's touches first; while one covers the screen, no touch
  /// reaches the UI or the world.
  void AddOverlay(ScreenOverlay* overlay);
  void RemoveOverlay(ScreenOverlay* overlay);

  /// Quit request (from the game or the window).
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  void FrameCallbacks(float gameDelta, float realDelta);

  EngineConfig config_;
  double accumulator_ = 0;
  std::unique_ptr<PhysicsWorld> physics_;
  Input input_;
  std::unique_ptr<UiSystem> ui_;
  Random random_;
  std::vector<ScreenOverlay*> overlays_;
  bool quitRequested_ = false;
};

}  // namespace sf
