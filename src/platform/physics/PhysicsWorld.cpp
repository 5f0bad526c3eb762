// The world's settings and bookkeeping: gravity, layers and their collision matrix,
// counts, and the queues the scene fills between steps.
#include <algorithm>

#include "platform/physics/PhysicsInternal.h"

namespace sf {

// The trigger pairs take the same events_ buffer that the listener appends to. The listener's
// owner is set before it is registered, because Record uses that pointer unchecked.
PhysicsWorld::PhysicsWorld(SceneContext& context) : impl_(std::make_unique<Impl>(events_)), context_(context) {
  impl_->listener.owner = this;
  impl_->world.SetContactListener(&impl_->listener);
  impl_->world.SetContactFilter(&impl_->gate);
  DefineLayers({"Default"});
}

// Defined here because deleting impl_ needs the complete Impl type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetOwnCircleTriggers(bool on) { impl_->triggerPairs.SetEnabled(on); }

void PhysicsWorld::SetOwnSweepSearch(bool on) { impl_->ownSweepSearch = on; }

void PhysicsWorld::SetGravity(Vec2 g) { impl_->world.SetGravity(B2(g)); }
Vec2 PhysicsWorld::Gravity() const { return V2(impl_->world.GetGravity()); }

// Names past kMaxLayers are dropped. Every pair collides again afterwards, so SetLayersCollide
// calls must come later.
void PhysicsWorld::DefineLayers(const std::vector<std::string>& names) {
  layerNames_ = names;
  layerNames_.resize(std::min<size_t>(names.size(), kMaxLayers));
  collideMask_.fill(0xffff);
}

// With duplicate names the lowest index wins; an unknown name gives -1.
int PhysicsWorld::LayerFromName(std::string_view name) const {
  for (size_t i = 0; i < layerNames_.size(); ++i)
    if (layerNames_[i] == name) return int(i);
  return -1;
}

const std::string& PhysicsWorld::LayerName(int layer) const {
  // Static, so the reference returned for a bad index stays valid.
  static const std::string none;
  return layer >= 0 && size_t(layer) < layerNames_.size() ? layerNames_[layer] : none;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return;
  if (collide) {
    // Both rows are written to keep the matrix symmetric: for layers 1 and 3, row 1 gains 0x8 and
    // row 3 gains 0x2.
    collideMask_[a] |= uint16_t(1u << b);
    collideMask_[b] |= uint16_t(1u << a);
  } else {
    collideMask_[a] &= uint16_t(~(1u << b));
    collideMask_[b] &= uint16_t(~(1u << a));
  }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return false;
  return (collideMask_[a] >> b) & 1u;
}

size_t PhysicsWorld::BodyCount() const { return size_t(impl_->world.GetBodyCount()); }
size_t PhysicsWorld::ContactCount() const { return size_t(impl_->world.GetContactCount()); }

// CreatePendingBodies skips a handle whose object has gone; one queued twice has its body rebuilt.
void PhysicsWorld::QueueBody(GameObject& obj) { impl_->pendingBodies.push_back(obj.Handle()); }

void PhysicsWorld::WatchStays(GameObject& obj) {
  auto& watched = impl_->stayObjects;
  // The search keeps one entry per object.
  if (std::find(watched.begin(), watched.end(), obj.Handle()) == watched.end()) watched.push_back(obj.Handle());
}

void PhysicsWorld::MarkDirty(GameObject& obj) {
  if (ObjectBody::MarkDirty(obj)) impl_->dirty.push_back(obj.Handle());
}

}  // namespace sf
