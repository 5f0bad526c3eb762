#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

namespace sf {

class Collider;
class Engine;
class FieldReader;
class GameObject;
class Scene;

/// Which optional callbacks a component overrides; the engine only calls those.
enum ComponentCallback : uint32_t {
  kCallbackFixedUpdate = 1u << 0,
  kCallbackUpdate = 1u << 1,
  kCallbackTriggerEnter = 1u << 2,
  kCallbackTriggerExit = 1u << 3,
  kCallbackCollisionEnter = 1u << 4,
  kCallbackCollisionStay = 1u << 5,
  kCallbackCollisionExit = 1u << 6,
};

using RoutineId = uint64_t;

/// Shared between a component and the routines it started, so a routine can tell
/// whether its owner still lives without holding a pointer into freed memory.
struct ComponentLife {
  bool alive = true;
  uint32_t routineEpoch = 0;  ///< bumped by StopAllRoutines
};

/// Base of every behaviour attached to a scene object. Derive through
/// ComponentBase<T>, which supplies cloning and the callback mask.
///
/// Lifecycle: Created (once the object tree it belongs to exists and scene references
/// are resolved), Start (once, before its first fixed step or frame), then FixedUpdate
/// each fixed step, Update each frame and the physics events, until the object is removed.
/// A component never receives a callback after its object was removed.
///
/// A component may also be added to a live object at run time (AddComponent, from any
/// callback, contact callbacks included): Created runs at once, Start before the next
/// fixed step, and it receives physics events only once started, so the events of the
/// batch in which it was added never reach it. It dies with its object, or alone
/// through Remove().
class alignas(64) Component {
 public:
  virtual ~Component();

  virtual void Created() {}
  virtual void Start() {}
  /// dt is the fixed step's length in seconds of game time.
  virtual void FixedUpdate(float dt) {}
  /// dt is the frame's length in seconds of game time (0 while time stands still).
  virtual void Update(float dt) {}
  /// `other` is valid for the duration of the call only; keep other.Handle() instead.
  virtual void OnTriggerEnter(GameObject& other) {}
  /// Also delivered when `other` was removed while inside; other.IsAlive() is then false.
  virtual void OnTriggerExit(GameObject& other) {}
  virtual void OnCollisionEnter(GameObject& other) {}
  virtual void OnCollisionStay(GameObject& other) {}
  virtual void OnCollisionExit(GameObject& other) {}

  /// Takes this component off its object: it gets no more callbacks from now on, and
  /// its routines and references die at once; it is freed at the end of the step. Safe
  /// twice and inside any callback. Colliders and rigid bodies leave with their object
  /// only: for them this does nothing.
  void Remove();
  /// True once Remove() was called (the object itself may still live).
  bool IsRemoved() const { return removed_; }

  /// Reads the component's fields from scene data. Unknown fields are errors.
  virtual void Load(FieldReader& fields) {}

  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual uint32_t Callbacks() const = 0;
  virtual std::string_view TypeName() const = 0;
  /// This component as a collider, or null: the physics asks this of every component
  /// of an object it rebuilds, more cheaply than a dynamic_cast.
  virtual Collider* AsCollider() { return nullptr; }
  /// Whether this component makes its object a physics body (a collider or a rigid
  /// body): the scene queues the object's body when one is added.
  virtual bool MakesBody() const { return false; }

  GameObject& Object() const { return *owner_; }
  Engine& GetEngine() const;
  Scene& GetScene() const;
  bool IsAlive() const { return life_ && life_->alive; }
  bool HasStarted() const { return started_; }
  /// Whether physics events reach it now: not for a component added inside an event
  /// callback until it has started (the contact that added it is not news to it).
  bool ReceivesEvents() const { return started_ || !addedInDispatch_; }

  /// Runs `then` once `seconds` of game time have passed, on a later fixed step
  /// (never within the step that started it; a wait of zero or less resumes on the
  /// next step). The routine ends with its component.
  RoutineId StartRoutine(float seconds, std::function<void()> then);
  void StopRoutine(RoutineId id);
  /// Stops every routine this component started and has not yet run.
  void StopAllRoutines();

 protected:
  Component() = default;
  /// A copy belongs to no object yet; AddComponent attaches it.
  Component(const Component&) {}
  Component& operator=(const Component&) = delete;

 private:
  friend class GameObject;
  friend class Scene;
  template <class T>
  friend class ComponentRef;
  // The owner and the flags the per-step walks test sit beside the vtable pointer, in
  // the component's first cache line (components are aligned to one); a derived
  // class's own fields follow from the first line's second half.
  GameObject* owner_ = nullptr;
  bool started_ = false;
  bool createdCalled_ = false;
  bool removed_ = false;
  bool addedInDispatch_ = false;
  std::shared_ptr<ComponentLife> life_;
};

template <class Sig>
using ComponentMemberFn = Sig Component::*;

// True when T (or a base between it and Component) overrides the callback: naming
// &T::fn then yields a member of that class instead of Component's.
#define SF_OVERRIDES(T, fn, sig) \
  (!std::is_same_v<decltype(&T::fn), ComponentMemberFn<sig>>)

/// CRTP helper: `class Gun : public ComponentBase<Gun> { static constexpr
/// std::string_view kTypeName = "Gun"; ... }`. Cloning copies the fields.
template <class T, class Base = Component>
class ComponentBase : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
  static constexpr std::string_view StaticTypeName() { return T::kTypeName; }
  std::string_view TypeName() const override { return T::kTypeName; }
  uint32_t Callbacks() const override { return Mask(); }

  static constexpr uint32_t Mask() {
    uint32_t m = 0;
    if (SF_OVERRIDES(T, FixedUpdate, void(float))) m |= kCallbackFixedUpdate;
    if (SF_OVERRIDES(T, Update, void(float))) m |= kCallbackUpdate;
    if (SF_OVERRIDES(T, OnTriggerEnter, void(GameObject&))) m |= kCallbackTriggerEnter;
    if (SF_OVERRIDES(T, OnTriggerExit, void(GameObject&))) m |= kCallbackTriggerExit;
    if (SF_OVERRIDES(T, OnCollisionEnter, void(GameObject&))) m |= kCallbackCollisionEnter;
    if (SF_OVERRIDES(T, OnCollisionStay, void(GameObject&))) m |= kCallbackCollisionStay;
    if (SF_OVERRIDES(T, OnCollisionExit, void(GameObject&))) m |= kCallbackCollisionExit;
    return m;
  }
};

}  // namespace sf
