/*
 * Drives the game one frame at a time: Frame turns real time into fixed steps, then runs the frame
 * callbacks once. A fixed step advances time, components, physics and timed routines in a set
 * order; the callbacks serve overlays, UI input and component updates. Both end by sweeping the
 * scene. RunSteps drives the same two parts without a clock.
 */
#include "platform/Engine.h"

#include <algorithm>

#include "platform/ScreenOverlay.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UiSystem.h"

namespace sf {

Engine::Engine(EngineConfig config) : SceneContext(*this), config_(config), random_(config.seed) {
  time_.fixedDeltaTime = config.fixedDeltaTime;
  physics_ = std::make_unique<PhysicsWorld>(*this);
  bodies_ = physics_.get();
  scene_ = std::make_unique<Scene>(*this);
  ui_ = std::make_unique<UiSystem>(*this);
}

Engine::~Engine() {
  // Objects go first: their bodies belong to the physics world.
  scene_.reset();
  physics_.reset();
}

void Engine::FixedStep() {
  time_.fixedStep++;
  // Time moves first, so the components and the routines of this step see the same new time.
  time_.time += time_.fixedDeltaTime;
  scene_->StartPending();
  scene_->RunFixedUpdate(time_.fixedDeltaTime);
  physics_->Step(time_.fixedDeltaTime);
  physics_->DispatchEvents();
  routines_.RunDue(time_.time, time_.fixedStep);
  scene_->Sweep();
}

void Engine::FrameCallbacks(float gameDelta, float realDelta) {
  time_.frame++;
  time_.deltaTime = gameDelta;
  time_.unscaledDeltaTime = realDelta;
  input_.NewFrame();
  bool covered = false;
  // RealFrame must not add or remove overlays, because this loop is walking the list.
  for (ScreenOverlay* overlay : overlays_) {
    overlay->RealFrame(realDelta, input_);
    covered = covered || overlay->Covers();
  }
  if (covered) {
    // What covers the screen takes the input: the game beneath sees no touch and no
    // key (Escape must not close or pay out a window while its video plays).
    for (const Touch& t : input_.AllTouches()) input_.MarkOverUi(t.id);
    input_.DropKeys();
  } else {
    ui_->ProcessInput(input_);
  }
  scene_->StartPending();
  scene_->RunUpdate(gameDelta);
  physics_->DispatchEvents();
  scene_->Sweep();
}

void Engine::AddOverlay(ScreenOverlay* overlay) {
  if (overlay && std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end())
    overlays_.push_back(overlay);
}

void Engine::RemoveOverlay(ScreenOverlay* overlay) {
  overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), overlay), overlays_.end());
}

void Engine::Frame(float realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  accumulator_ += double(realSeconds) * time_.timeScale;
  int steps = 0;
  // With steps of 0.02 s at scale 1, a 0.05 s frame runs 2 steps and leaves about 0.01 s for the
  // next.
  while (accumulator_ >= time_.fixedDeltaTime && steps < config_.maxCatchUpSteps) {
    accumulator_ -= time_.fixedDeltaTime;
    FixedStep();
    steps++;
  }
  // With the default limit of 8, a 1 s frame runs 0.16 s and drops the other 0.84 s.
  if (steps == config_.maxCatchUpSteps && accumulator_ >= time_.fixedDeltaTime)
    accumulator_ = 0;  // too far behind: drop the backlog instead of spiralling
  FrameCallbacks(realSeconds * time_.timeScale, realSeconds);
}

void Engine::RunSteps(int64_t steps) {
  for (int64_t i = 0; i < steps && !quitRequested_; ++i) {
    // FixedStep ignores the time scale, so the pause is checked here.
    if (time_.timeScale > 0) FixedStep();
    FrameCallbacks(time_.fixedDeltaTime * time_.timeScale, time_.fixedDeltaTime);
  }
}

void Engine::RunSeconds(double seconds) {
  // Adding 0.5 rounds to the nearest step: 0.035 s is 1.75 steps and runs 2.
  RunSteps(int64_t(seconds / time_.fixedDeltaTime + 0.5));
}

}  // namespace sf
