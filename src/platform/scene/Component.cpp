/*
 * Forwards a component's requests to its owner's scene and updates the life record it shares with
 * its routines and references.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneContext.h"

namespace sf {

Component::~Component() {
  // The record can outlive the component, because routines and ComponentRef copies hold it too.
  if (life_) life_->alive = false;
}

Engine& Component::GetEngine() const { return owner_->GetEngine(); }
Scene& Component::GetScene() const { return owner_->GetScene(); }

RoutineId Component::StartRoutine(float seconds, std::function<void()> then) {
  SceneContext& e = GetScene().Context();
  return e.Routines().Start(life_, e.Time().time, e.Time().fixedStep, seconds, std::move(then));
}

void Component::StopRoutine(RoutineId id) { GetScene().Context().Routines().Stop(id); }

void Component::Remove() {
  if (owner_) owner_->GetScene().RemoveComponent(*this);
}

void Component::StopAllRoutines() {
  if (life_) life_->routineEpoch++;
}

}  // namespace sf
