// Delivery of the buffered trigger and contact events to components, after the step
// and after each sweep (the order is the contract in Physics.h).
#include "platform/physics/PhysicsInternal.h"

namespace sf {

namespace {

/// The callback bit an event calls.
uint32_t CallbackOf(const PhysicsEvent& e) {
  if (e.kind == PhysicsEvent::Stay) return kCallbackCollisionStay;
  if (e.trigger) return e.kind == PhysicsEvent::Begin ? kCallbackTriggerEnter : kCallbackTriggerExit;
  return e.kind == PhysicsEvent::Begin ? kCallbackCollisionEnter : kCallbackCollisionExit;
}

/// Calls one side's components that hear the event, re-checking both objects between
/// calls (a handler may remove either).
void DeliverToSide(const Scene& scene, const PhysicsEvent& e, ObjectHandle selfH, ObjectHandle otherH) {
  GameObject* self = scene.Get(selfH);
  if (!self) return;
  GameObject* other = e.kind == PhysicsEvent::End ? scene.GetEvenIfDying(otherH) : scene.Get(otherH);
  if (!other) return;
  uint32_t bit = CallbackOf(e);
  if (!(self->CallbackMask() & bit)) return;
  for (size_t i = 0; i < self->Components().size(); ++i) {
    Component* c = self->Components()[i].get();
    if (!(c->Callbacks() & bit) || !c->IsAlive() || !c->ReceivesEvents() || !self->ActiveInHierarchy())
      continue;
    if (e.kind != PhysicsEvent::End && !other->IsAlive()) break;
    if (e.kind == PhysicsEvent::Stay && !c->HasStarted()) continue;
    switch (bit) {
      case kCallbackTriggerEnter: c->OnTriggerEnter(*other); break;
      case kCallbackTriggerExit: c->OnTriggerExit(*other); break;
      case kCallbackCollisionEnter: c->OnCollisionEnter(*other); break;
      case kCallbackCollisionStay: c->OnCollisionStay(*other); break;
      default: c->OnCollisionExit(*other); break;
    }
  }
}

}  // namespace

void PhysicsWorld::DispatchEvents() {
  const Scene& scene = context_.GetScene();
  // Handlers may cause more events (removing an object, disabling one); take them
  // in batches until none are left.
  bool outer = dispatching_;
  dispatching_ = true;
  while (!events_.empty()) {
    std::vector<PhysicsEvent> batch;
    batch.swap(events_);
    // The buffer goes back when nothing new came in, so a step does not allocate it anew.
    struct GiveBack {
      std::vector<PhysicsEvent>& batch;
      std::vector<PhysicsEvent>& events;
      ~GiveBack() {
        if (events.empty()) {
          batch.clear();
          events.swap(batch);
        }
      }
    } giveBack{batch, events_};
    for (const PhysicsEvent& e : batch) {
      DeliverToSide(scene, e, e.a, e.b);
      DeliverToSide(scene, e, e.b, e.a);
    }
  }
  dispatching_ = outer;
}

}  // namespace sf
