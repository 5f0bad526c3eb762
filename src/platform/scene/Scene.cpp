/*
 * Owns the scene's objects in reusable slots and drives their components through creation, start,
 * updates and removal. A handle pairs a slot index with a generation that changes when the slot is
 * freed, so stale handles are recognised and skipped. OnComponentAdded queues a component,
 * StartPending starts it once its object is active, and the update walks call only started ones.
 * Destroy and RemoveComponent just mark things dead; Sweep frees them later, and must not run
 * inside an update walk because it can shorten the list being walked.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneBodies.h"
#include "platform/scene/SceneContext.h"

namespace sf {

Scene::Scene(SceneContext& context) : context_(&context) {}

Engine& Scene::GetEngine() const { return context_->GetEngine(); }

// Bodies are destroyed through the context, which therefore has to outlive the scene.
Scene::~Scene() {
  // Free children before parents so no object outlives the one it hangs under.
  for (auto it = creationOrder_.rbegin(); it != creationOrder_.rend(); ++it) {
    Slot& s = slots_[it->index];
    if (s.object && s.generation == it->generation) {
      if (s.object->body_) context_->Bodies().DestroyBody(*s.object);
      s.object.reset();
    }
  }
}

GameObject& Scene::NewObject(std::string name, GameObject* parent, bool isTemplate) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = uint32_t(slots_.size());
    slots_.emplace_back();
    liveGenerations_.push_back(0);
  }
  // Taken only after the table has grown, because emplace_back can move the slots. The objects are
  // allocated separately and keep their addresses.
  Slot& s = slots_[index];
  ObjectHandle h{index, s.generation};
  s.object = std::make_unique<GameObject>(*this, h);
  s.alive = true;
  // Holds the generation while the object is live and 0 otherwise, which no non-null handle
  // matches.
  liveGenerations_[index] = s.generation;
  GameObject& o = *s.object;
  o.name_ = std::move(name);
  o.isTemplate_ = isTemplate;
  if (parent) {
    o.parent_ = parent->handle_;
    parent->children_.push_back(h);
    o.activeInHierarchy_ = parent->activeInHierarchy_;
  }
  creationOrder_.push_back(h);
  liveCount_++;
  return o;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  return NewObject(std::move(name), parent, parent ? parent->isTemplate_ : false);
}

GameObject& Scene::CreateTemplate(std::string name, GameObject* parent) {
  return NewObject(std::move(name), parent, true);
}

// Builds the copy parent first, so created lists each object before its children. The copy is an
// ordinary object even when the source is a template.
GameObject& Scene::CloneTree(const GameObject& src, GameObject* parent,
                             std::vector<GameObject*>& created) {
  GameObject& o = NewObject(src.name_, parent, false);
  o.tag_ = src.tag_;
  o.layer_ = src.layer_;
  o.active_ = src.active_;
  o.activeInHierarchy_ = o.active_ && (!parent || parent->activeInHierarchy_);
  o.localPosition_ = src.localPosition_;
  o.localEuler_ = src.localEuler_;
  o.localScale_ = src.localScale_;
  created.push_back(&o);
  for (auto& c : src.components_) o.AddComponent(c->Clone());
  // Copy the child list first: cloning may grow the slot table under `src`.
  std::vector<ObjectHandle> kids = src.children_;
  for (ObjectHandle h : kids)
    if (GameObject* c = Get(h)) CloneTree(*c, &o, created);
  return o;
}

// Created() is held back until the whole tree exists, stands at its world pose and
// CreatePendingBodies() has run, so a component can rely on all of that. The earlier suppression
// state is restored before those calls, so components they add are handled as usual.
GameObject& Scene::Instantiate(const GameObject& original, Vec3 worldPosition,
                               GameObject* parent, float rotation) {
  std::vector<GameObject*> created;
  bool wasSuppressed = suppressCreated_;
  suppressCreated_ = true;
  GameObject& root = CloneTree(original, parent, created);
  suppressCreated_ = wasSuppressed;
  root.SetWorldPosition(worldPosition);
  root.SetWorldRotation(rotation);
  context_->Bodies().CreatePendingBodies();
  std::vector<ObjectHandle> handles;
  handles.reserve(created.size());
  for (GameObject* o : created) handles.push_back(o->handle_);
  ObjectHandle rootHandle = root.handle_;
  // Created may remove objects or add components; re-resolve through handles.
  for (ObjectHandle h : handles) {
    GameObject* o = Get(h);
    if (!o) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->createdCalled_ || !c->IsAlive()) continue;
      c->createdCalled_ = true;
      c->Created();
      o = Get(h);
      if (!o) break;
    }
  }
  // Destroy only marks, so a root removed by its own Created() is still there to return.
  return *GetEvenIfDying(rootHandle);
}

// Templates are entered in no list, so their components are neither started nor updated.
void Scene::OnComponentAdded(GameObject& obj, Component& c) {
  if (obj.isTemplate_) return;
  uint32_t mask = c.Callbacks();
  Entry entry{&c, obj.handle_};
  if (mask & kCallbackFixedUpdate) fixedUpdates_.push_back(entry);
  if (mask & kCallbackUpdate) frameUpdates_.push_back(entry);
  pendingStart_.push_back(entry);
  SceneBodies& bodies = context_->Bodies();
  c.addedInDispatch_ = bodies.IsDispatching();
  if (c.MakesBody()) bodies.QueueBody(obj);
  if (mask & kCallbackCollisionStay) bodies.WatchStays(obj);
  // Otherwise Instantiate or CallCreatedOnAll makes the call later; createdCalled_ is set first so
  // that neither repeats it.
  if (!suppressCreated_ && !loading_) {
    c.createdCalled_ = true;
    c.Created();
  }
}

void Scene::CallCreatedOnAll() {
  // A copy, because Created() may create objects and so grow creationOrder_ during the walk.
  std::vector<ObjectHandle> order = creationOrder_;
  for (ObjectHandle h : order) {
    GameObject* o = Get(h);
    if (!o || o->isTemplate_) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->createdCalled_ || !c->IsAlive()) continue;
      c->createdCalled_ = true;
      c->Created();
      if (!(o = Get(h))) break;
    }
  }
}

void Scene::StartPending() {
  // New components are looked at every time; those waiting for their object to become
  // active only once something was switched on (not on every clone of a ball).
  bool activated = activationSeen_;
  if (pendingStart_.empty() && !(activated && !waitingStart_.empty())) return;
  activationSeen_ = false;
  // In the order they came: the waiting ones were added before the new ones.
  std::vector<Entry> batch;
  if (activated) batch.swap(waitingStart_);
  batch.insert(batch.end(), pendingStart_.begin(), pendingStart_.end());
  // Cleared before any Start() runs: components added by one are queued for the next call, not
  // lost.
  pendingStart_.clear();
  for (const Entry& e : batch) {
    Component* c = e.component;
    if (!OwnerAlive(e) || !c->IsAlive()) continue;
    if (!c->owner_->ActiveInHierarchy()) {
      waitingStart_.push_back(e);  // starts once its object is active
      continue;
    }
    c->started_ = true;
    c->Start();
  }
}

// A component in a list is alive exactly while its owner is and it was not taken off
// (Remove): asking that way spares reading its life record.
void Scene::RunFixedUpdate(float dt) {
  // The count is fixed at the start and the entry copied, since FixedUpdate may append to the list
  // and move its storage.
  for (size_t i = 0, n = fixedUpdates_.size(); i < n; ++i) {
    Entry e = fixedUpdates_[i];
    // Must come before the component is touched: Sweep may leave entries of freed objects in the
    // list, and their component pointers dangle.
    if (!OwnerAlive(e)) continue;
    Component* c = e.component;
    if (c->started_ && !c->removed_ && c->owner_->ActiveInHierarchy()) c->FixedUpdate(dt);
  }
}

void Scene::RunUpdate(float dt) {
  for (size_t i = 0, n = frameUpdates_.size(); i < n; ++i) {
    Entry e = frameUpdates_[i];
    if (!OwnerAlive(e)) continue;
    Component* c = e.component;
    if (c->started_ && !c->removed_ && c->owner_->ActiveInHierarchy()) c->Update(dt);
  }
}

void Scene::CompactEntries(std::vector<Entry>& list, const Scene& scene, bool removals) {
  std::erase_if(list, [&](const Entry& e) {
    return !scene.OwnerAlive(e) || (removals && !e.component->IsAlive());
  });
}

void Scene::MarkDead(GameObject& obj) {
  if (!obj.alive_) return;
  obj.alive_ = false;
  slots_[obj.handle_.index].alive = false;
  liveGenerations_[obj.handle_.index] = 0;
  liveCount_--;
  for (auto& c : obj.components_) c->life_->alive = false;
  for (ObjectHandle h : obj.children_)
    if (GameObject* c = Get(h)) MarkDead(*c);
}

// Only the root is queued, as Sweep collects what hangs below it. Destroying a child and then its
// parent queues both; destroying the parent first makes the second call return, because the child
// is already dead.
void Scene::Destroy(GameObject& obj) {
  if (!obj.alive_) return;
  MarkDead(obj);
  pendingDestroy_.push_back(obj.handle_);
}

void Scene::Destroy(ObjectHandle h) {
  if (GameObject* o = Get(h)) Destroy(*o);
}

void Scene::RemoveComponent(Component& c) {
  if (c.removed_ || !c.IsAlive() || !c.owner_) return;
  if (c.MakesBody()) return;
  c.removed_ = true;
  c.life_->alive = false;
  pendingComponentRemovals_.push_back(c.owner_->handle_);
}

void Scene::FreeRemovedComponents() {
  std::vector<ObjectHandle> owners;
  owners.swap(pendingComponentRemovals_);
  for (ObjectHandle h : owners) {
    GameObject* o = GetEvenIfDying(h);
    if (!o) continue;
    std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->removed_; });
    // Rebuilt from scratch, because a bit of the removed component may be shared with one that
    // stays.
    o->callbackMask_ = 0;
    for (auto& c : o->components_) o->callbackMask_ |= c->Callbacks();
  }
}

void Scene::CollectSubtree(GameObject& obj, std::vector<GameObject*>& out) {
  out.push_back(&obj);
  for (ObjectHandle h : obj.children_)
    if (GameObject* c = GetEvenIfDying(h)) CollectSubtree(*c, out);
}

void Scene::Free(GameObject& obj) {
  Slot& s = slots_[obj.handle_.index];
  uint32_t index = obj.handle_.index;
  s.object.reset();
  s.alive = false;
  liveGenerations_[index] = 0;
  // Moving from generation 3 to 4 makes old handles to this slot stale. Wrapping past the largest
  // value skips 0, the null generation.
  if (++s.generation == 0) s.generation = 1;
  freeSlots_.push_back(index);
}

void Scene::Sweep() {
  // Leave reports can lead to further removals, so passes repeat until nothing is waiting.
  while (!pendingDestroy_.empty() || !pendingComponentRemovals_.empty()) {
    std::vector<ObjectHandle> roots;
    roots.swap(pendingDestroy_);
    std::vector<GameObject*> doomed;
    for (ObjectHandle h : roots) {
      GameObject* root = GetEvenIfDying(h);
      if (!root) continue;
      // Unlinking here also keeps a child queued ahead of its parent from being collected a second
      // time with the parent's subtree.
      if (GameObject* p = GetEvenIfDying(root->parent_)) std::erase(p->children_, h);
      CollectSubtree(*root, doomed);
    }
    for (GameObject* o : doomed)
      if (o->body_) context_->Bodies().DestroyBody(*o);
    // Leave reports for the removed objects, while they can still be read.
    if (!roots.empty()) context_->Bodies().DispatchEvents();
    bool removals = !pendingComponentRemovals_.empty();
    removedSinceCompact_ += doomed.size();
    // Removed objects are tolerated up to a quarter of the list's length: with 100 entries the
    // 26th triggers the clean-up. A removed component forces it, because its owner is still live
    // and the OwnerAlive check would not keep the walks from reading freed memory.
    if (removals || removedSinceCompact_ * 4 > fixedUpdates_.size()) {
      CompactEntries(fixedUpdates_, *this, removals);
      CompactEntries(frameUpdates_, *this, removals);
      removedSinceCompact_ = 0;
    }
    CompactEntries(pendingStart_, *this, removals);
    CompactEntries(waitingStart_, *this, removals);
    // Removed objects leave stale handles behind; going over the whole list for a
    // few removed bullets each step would cost more than skipping them when reading.
    removedInOrder_ += doomed.size();
    if (removedInOrder_ * 2 > creationOrder_.size()) {
      std::erase_if(creationOrder_, [this](ObjectHandle h) { return !IsLive(h); });
      removedInOrder_ = 0;
    }
    FreeRemovedComponents();
    // doomed lists parents before their children, so going backwards frees the children first.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) Free(**it);
  }
}

// Among objects with one name the earliest created wins. Inactive objects are found too.
GameObject* Scene::Find(std::string_view name) const {
  for (ObjectHandle h : creationOrder_)
    if (GameObject* o = Get(h); o && !o->isTemplate_ && o->name_ == name) return o;
  return nullptr;
}

GameObject* Scene::FindTemplate(std::string_view name) const {
  for (ObjectHandle h : creationOrder_)
    if (GameObject* o = Get(h); o && o->isTemplate_ && o->parent_.IsNull() && o->name_ == name)
      return o;
  return nullptr;
}

// For "Templates/Ball/Glow" the prefix selects templates, Ball is looked up among the top-level
// ones and Glow among its children. Only the first top-level match is followed, even if a later
// namesake has the rest of the path.
GameObject* Scene::FindPath(std::string_view path) const {
  bool templates = false;
  if (path.starts_with("Templates/")) {
    templates = true;
    path.remove_prefix(10);
  }
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  GameObject* o = nullptr;
  for (ObjectHandle h : creationOrder_) {
    GameObject* c = Get(h);
    if (c && c->isTemplate_ == templates && c->parent_.IsNull() && c->name_ == first) {
      o = c;
      break;
    }
  }
  while (o && slash != std::string_view::npos) {
    path.remove_prefix(slash + 1);
    slash = path.find('/');
    o = o->FindChild(path.substr(0, slash));
  }
  return o;
}

// Unlike Find, this leaves out inactive objects. The pointers hold only until the next Sweep.
std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (ObjectHandle h : creationOrder_)
    if (GameObject* o = Get(h); o && !o->isTemplate_ && o->tag_ == tag && o->ActiveInHierarchy())
      out.push_back(o);
  return out;
}

std::vector<GameObject*> Scene::AllActive() const {
  std::vector<GameObject*> out;
  for (ObjectHandle h : creationOrder_)
    if (GameObject* o = Get(h); o && !o->isTemplate_ && o->ActiveInHierarchy()) out.push_back(o);
  return out;
}

std::vector<GameObject*> Scene::AllLive() const {
  std::vector<GameObject*> out;
  for (ObjectHandle h : creationOrder_)
    if (GameObject* o = Get(h); o && !o->isTemplate_) out.push_back(o);
  return out;
}

}  // namespace sf
