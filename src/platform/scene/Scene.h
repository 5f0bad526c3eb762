#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Handle.h"
#include "platform/base/Math.h"

namespace sf {

class Component;
class Engine;
class GameObject;
class SceneContext;

/// Owns every scene object and template. Objects live in generational slots; a
/// removed object is marked dead at once and freed, with its children, at the end of
/// the current step.
class Scene {
 public:
  explicit Scene(SceneContext& context);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& GetEngine() const;
  /// What the scene's components see of the engine: routines, time, services, bodies.
  SceneContext& Context() const { return *context_; }

  /// The live object behind a handle, or null once it was removed (or never was).
  /// Answers from the slot table alone, without reading the object.
  GameObject* Get(ObjectHandle h) const {
    if (h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    return s.generation == h.generation && s.alive ? s.object.get() : nullptr;
  }
  bool Exists(ObjectHandle h) const { return Get(h) != nullptr; }

  /// A new empty live object, top level or under `parent`.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  /// A new empty template (kept out of the live scene: no callbacks, no physics).
  GameObject& CreateTemplate(std::string name, GameObject* parent = nullptr);

  /// Clones a template's (or any object's) whole subtree as live objects with fresh
  /// handles, the root at `worldPosition` with world rotation `rotation` degrees, as a
  /// top-level object or a child of `parent`. Created runs on every cloned component
  /// before this returns; Start runs before their first fixed step or frame.
  GameObject& Instantiate(const GameObject& original, Vec3 worldPosition,
                          GameObject* parent = nullptr, float rotation = 0);

  /// Marks the object and its children dead now; frees them at the end of the step.
  /// Safe to call twice and from inside any callback.
  void Destroy(GameObject& obj);
  void Destroy(ObjectHandle h);
  /// Takes one component off its live object (Component::Remove): dead at once, freed
  /// at the end of the step. Colliders and rigid bodies are left alone.
  void RemoveComponent(Component& c);

  /// The first live object with this name (active or not), searching in creation order.
  GameObject* Find(std::string_view name) const;
  /// A path of names from a top-level object down ("Levels/LevelFunnel/Finishes/High");
  /// a leading "Templates/" looks among templates.
  GameObject* FindPath(std::string_view path) const;
  GameObject* FindTemplate(std::string_view name) const;
  /// Every live object active in the hierarchy with this tag.
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  /// Every live object active in the hierarchy.
  std::vector<GameObject*> AllActive() const;
  /// Every live object of the scene, active or not, templates left out, in creation order.
  std::vector<GameObject*> AllLive() const;
  size_t LiveCount() const { return liveCount_; }

  /// Starts every component created since the last step now, rather than before the
  /// next fixed step: for set-up code that needs started components at once.
  void StartPending();

  /// The object behind a handle even if removed but not yet freed (event dispatch:
  /// an exit still names the object that went).
  GameObject* GetEvenIfDying(ObjectHandle h) const {
    if (h.generation == 0 || h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    return s.generation == h.generation ? s.object.get() : nullptr;
  }

 private:
  // Only the engine loop, the loader and the objects themselves drive these.
  friend class Engine;
  friend class GameObject;
  friend class SceneLoader;
  /// Calls Created on every component not yet created (after a scene load).
  void CallCreatedOnAll();
  void RunFixedUpdate(float dt);
  void RunUpdate(float dt);
  /// Frees removed objects; the physics leave reports they cause are dispatched
  /// while they are still readable.
  void Sweep();
  void OnComponentAdded(GameObject& obj, Component& c);
  /// An object became active in the hierarchy: components waiting for it may start.
  void OnObjectActivated() { activationSeen_ = true; }
  bool IsLoading() const { return loading_; }
  void SetLoading(bool loading) { loading_ = loading; }

  // The slot table is the one place per-step code asks whether an object lives: it is
  // contiguous, so walking thousands of objects or components does not read each one.
  struct Slot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 1;
    bool alive = false;  // mirrors the object's alive flag
  };
  /// A component in one of the callback lists, with its owner's slot, so that a list
  /// is checked and compacted without reading components whose objects are gone.
  struct Entry {
    Component* component;
    ObjectHandle owner;
  };
  bool OwnerAlive(const Entry& e) const { return IsLive(e.owner); }
  /// Whether the handle's object lives, from the compact generation table alone.
  bool IsLive(ObjectHandle h) const {
    return h.generation != 0 && h.index < liveGenerations_.size() && liveGenerations_[h.index] == h.generation;
  }
  /// Drops the entries of dead components; `removals` also looks at components taken
  /// off live objects (which their owner's slot does not show).
  static void CompactEntries(std::vector<Entry>& list, const Scene& scene, bool removals);
  GameObject& NewObject(std::string name, GameObject* parent, bool isTemplate);
  GameObject& CloneTree(const GameObject& src, GameObject* parent,
                        std::vector<GameObject*>& created);
  void MarkDead(GameObject& obj);
  void CollectSubtree(GameObject& obj, std::vector<GameObject*>& out);
  void Free(GameObject& obj);
  /// Drops the components taken off with RemoveComponent from their objects.
  void FreeRemovedComponents();

  SceneContext* context_;
  std::vector<Slot> slots_;
  // Per slot, the generation of its object while that lives, else 0: the per-step
  // walks over the callback lists and the creation order ask only this, 4 bytes a
  // slot, so they stay within a few cache lines instead of reading the slot table.
  std::vector<uint32_t> liveGenerations_;
  std::vector<uint32_t> freeSlots_;
  // Every object in the order made; handles of removed objects stay behind (every
  // reader checks them) until they are half of the list, then a sweep drops them.
  std::vector<ObjectHandle> creationOrder_;
  size_t removedInOrder_ = 0;
  std::vector<Entry> pendingStart_;  // added since the last StartPending
  std::vector<Entry> waitingStart_;  // their objects were inactive then
  // The callback lists keep the entries of removed objects (the walks skip them by
  // the generation table) until the objects removed since the last drop reach a
  // quarter of the fixed-step list: a ball or two removed a step would otherwise cost
  // a pass over thousands of entries. A removed component, whose pointer is freed,
  // drops them at once.
  std::vector<Entry> fixedUpdates_;
  std::vector<Entry> frameUpdates_;
  size_t removedSinceCompact_ = 0;
  std::vector<ObjectHandle> pendingDestroy_;
  std::vector<ObjectHandle> pendingComponentRemovals_;  // their objects
  size_t liveCount_ = 0;
  bool loading_ = false;
  bool activationSeen_ = false;  // an object became active since the last StartPending
  bool suppressCreated_ = false;
  bool listsDirty_ = false;
};

}  // namespace sf
