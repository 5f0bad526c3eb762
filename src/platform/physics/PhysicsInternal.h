#pragma once
// What the physics world's files share and nothing outside the physics sees: Box2D
// conversions, the contact listener, the world's private state and the components'
// door into it.
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "platform/physics/CircleTriggerPairs.h"
#include "platform/physics/ParentFrame.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectBody.h"
#include "platform/scene/SceneContext.h"

namespace sf {

inline b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 V2(b2Vec2 v) { return {v.x, v.y}; }
inline b2Body* AsBody(void* p) { return static_cast<b2Body*>(p); }
/// The body an object holds, through the one door the physics has into objects.
inline b2Body* BodyOfObject(const GameObject& o) { return AsBody(ObjectBody::Body(o)); }
inline ObjectHandle HandleOf(const b2Body* b) {
  return ObjectHandle::Unpack(const_cast<b2Body*>(b)->GetUserData().pointer);
}
inline Collider* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
// The object a fixture belongs to: static colliders of several objects may share a body.
inline ObjectHandle HandleOf(const b2Fixture* f) { return ColliderOf(f)->Owner().Handle(); }
/// The turn from `from` to `to` the shorter way round, in radians. Most movers never
/// turn: an unchanged angle spares the remainder (whose answer for 0 is 0).
inline float ShortestTurn(float to, float from) {
  float d = to - from;
  return d == 0 ? d : std::remainder(d, 2 * b2_pi);
}

// Box2D calls these from inside Step (and from DestroyBody); they only buffer.
struct PhysicsListener : b2ContactListener {
  PhysicsWorld* owner = nullptr;
  /// True while the world steps: no component runs between then and the dispatch, so
  /// an object's callback mask cannot grow before its events are delivered.
  bool stepping = false;
  void Record(b2Contact* c, PhysicsEvent::Kind kind) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    bool trigger = fa->IsSensor() || fb->IsSensor();
    const GameObject& a = ColliderOf(fa)->Owner();
    const GameObject& b = ColliderOf(fb)->Owner();
    // Most solid contacts are balls against obstacles and each other, which nobody
    // listens to: leave them out rather than buffer and dispatch them for nothing.
    // Outside the step (a body removed or disabled) a listener may still be added
    // before the dispatch, so those are all kept.
    uint32_t wanted = kind == PhysicsEvent::Begin ? kCallbackCollisionEnter : kCallbackCollisionExit;
    if (stepping && !trigger && !((a.CallbackMask() | b.CallbackMask()) & wanted)) return;
    owner->events_.push_back(PhysicsEvent{kind, trigger, a.Handle(), b.Handle()});
  }
  void BeginContact(b2Contact* c) override { Record(c, PhysicsEvent::Begin); }
  void EndContact(b2Contact* c) override { Record(c, PhysicsEvent::End); }
};

struct PhysicsWorld::Impl {
  explicit Impl(std::vector<PhysicsEvent>& events) : triggerPairs(events) {
    gate.pairs = &triggerPairs;
    gate.impl = this;
  }
  CircleTriggerPairs triggerPairs;  // made before the world, gone after
  /// The world's contact filter: the circle trigger pairs decide, and a resting mover
  /// left unplaced is placed before Box2D makes a contact with it (UnplacedMovers.cpp).
  struct ContactGate : b2ContactFilter {
    CircleTriggerPairs* pairs = nullptr;
    Impl* impl = nullptr;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  };
  ContactGate gate;
  b2World world{b2Vec2(0, -9.81f)};
  PhysicsListener listener;
  /// Box2D looks for new pairs at the start of its next step (a fixture was made, a body
  /// moved by hand or enabled): the trigger pairs need them found before.
  bool newPairs = false;
  bool ownSweepSearch = true;  // SetOwnSweepSearch
  std::vector<ObjectHandle> pendingBodies;
  std::vector<ObjectHandle> dirty;
  std::vector<ObjectHandle> movedKinematic;  // kinematic bodies given a velocity last step
  /// Objects given a component that hears collision stays (a dead one is dropped at
  /// the next walk): only their bodies' contacts are looked at for stays.
  std::vector<ObjectHandle> stayObjects;
  std::vector<b2Body*> stayBodies;  // reused by each step's walk
  /// The dynamic bodies with their objects, oldest first: the write-back walks this
  /// compact table instead of Box2D's body list (statics and movers included, three
  /// cache lines a body) and the slot table. A body leaves it before its object is
  /// freed, so the pointers never dangle.
  struct DrivenBody {
    b2Body* body;
    GameObject* object;
  };
  std::vector<DrivenBody> dynamicBodies;
  std::vector<ParentFrame> parentFrames;  // reused by the write-back each step
  /// By the slot index of a parent: its frame in parentFrames, when made in the pass
  /// numbered `pass` (the balls of many levels alternate in the table, so the parent
  /// changes at almost every body; a search among the parents cost more than the rest).
  struct FrameOfParent {
    uint32_t pass = 0;
    uint32_t frame = 0;
  };
  std::vector<FrameOfParent> frameOfParent;
  uint32_t writeBackPass = 0;
  /// Kinematic bodies placed directly while asleep, with the speed they move at.
  struct Motion {
    b2Vec2 linear;
    float angular;
  };
  /// By the slot index of the mover's object (a hash map cost a lookup per mover per
  /// step); an entry counts only while its body is the one asking.
  struct RestingMover {
    b2Body* body = nullptr;
    Motion motion;
    /// Left where Box2D last placed it; `position` and `angle` are where it should be.
    bool unplaced = false;
    b2Vec2 position;
    float angle = 0;
    /// Its fixtures' boxes were last made here from its transform (see LeaveUnplaced).
    bool boxesAtPlace = false;
    /// While it is left unplaced: the steps away from where Box2D has it that keep its
    /// boxes in the tree (RoomInTree). Worked out when it is first left unplaced: the
    /// boxes and the tree stay as they are until it is placed.
    b2Vec2 roomLow, roomHigh;
    /// How far from the body's origin its shapes reach: a turn by an angle moves no
    /// side of a box by more than the angle (in radians) times this.
    float turnReach = 0;
  };
  std::vector<RestingMover> restingMovers;
  std::vector<uint32_t> unplacedSlots;  // may hold slots placed since; PlaceAll empties it
  uint32_t unplacedLayers = 0;  // the layer bits of the movers in it
  /// Leaves `b` (a resting mover with its entry made) unplaced at `target` if its
  /// broad-phase boxes would stay as they are; false when it must be placed now.
  bool LeaveUnplaced(b2Body* b, bool wasAsleep, b2Vec2 target, float angle);
  /// The steps from where Box2D has `b` (without a turn) for which
  /// b2DynamicTree::MoveProxy would certainly keep every box of `b` as it is, as a box
  /// of steps from `low` to `high` (empty, or false, when there are none), and how far
  /// its shapes reach from its origin (false for shapes other than circles and polygons).
  bool RoomInTree(const b2Body* b, b2Vec2& low, b2Vec2& high, float& turnReach) const;
  /// Where Box2D would have a body: an unplaced mover's place, else its own.
  b2Vec2 PositionOf(const b2Body* b) const {
    const RestingMover* m = UnplacedEntry(b);
    return m ? m->position : b->GetPosition();
  }
  float AngleOf(const b2Body* b) const {
    const RestingMover* m = UnplacedEntry(b);
    return m ? m->angle : b->GetAngle();
  }
  /// Places `b` if it was left unplaced; PlaceAll places every one.
  void Place(const b2Body* b);
  void PlaceAll();
  /// Before a query that may read bodies on the layers of `layerMask`.
  void PlaceForQuery(uint32_t layerMask) {
    if (unplacedLayers & layerMask) PlaceAll();
  }
  static void WritePose(b2Body* b, b2Vec2 position, float angle);
  const RestingMover* UnplacedEntry(const b2Body* b) const {
    uint32_t i = HandleOf(b).index;
    return i < restingMovers.size() && restingMovers[i].body == b && restingMovers[i].unplaced ? &restingMovers[i]
                                                                                                : nullptr;
  }
  void PlaceSlot(uint32_t slot);
  const Motion* RestingMotionOf(const b2Body* b) const {
    uint32_t i = HandleOf(b).index;
    return i < restingMovers.size() && restingMovers[i].body == b ? &restingMovers[i].motion : nullptr;
  }
  void SetResting(b2Body* b, Motion m) {
    uint32_t i = HandleOf(b).index;
    if (i >= restingMovers.size()) restingMovers.resize(i + 1);
    RestingMover& r = restingMovers[i];
    if (r.body != b) r = RestingMover{};
    r.body = b;
    r.motion = m;
  }
  /// The mover is no longer resting: placed first if it was left unplaced.
  void ClearResting(const b2Body* b) {
    uint32_t i = HandleOf(b).index;
    if (i >= restingMovers.size() || restingMovers[i].body != b) return;
    if (restingMovers[i].unplaced) PlaceSlot(i);
    restingMovers[i].body = nullptr;
  }
  /// One static body for the static colliders of all objects under one parent.
  struct SharedBody {
    ObjectHandle parent;
    b2Body* body;
    int members;
  };
  std::vector<SharedBody> sharedBodies;
};

// The component side reaches the world through this friend.
struct PhysicsAccess {
  static PhysicsWorld& WorldOf(const Component& c) {
    return static_cast<PhysicsWorld&>(c.GetScene().Context().Bodies());
  }
  static void MarkDirty(GameObject& o) { o.GetScene().Context().Bodies().MarkDirty(o); }
  /// The motion of a kinematic body that moves while asleep, or null.
  static const PhysicsWorld::Impl::Motion* RestingMotion(const Component& c, const b2Body* b) {
    if (!b || b->GetType() != b2_kinematicBody || b->IsAwake()) return nullptr;
    return WorldOf(c).impl_->RestingMotionOf(b);
  }
};

}  // namespace sf
