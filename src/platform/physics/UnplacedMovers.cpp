// Resting movers left where Box2D last placed them while nothing would notice the
// difference: placing one with b2Body::SetTransform refreshes the broad-phase box of
// every fixture each step, even when the tree keeps every box it had. A mover is left
// unplaced only when its boxes stay as they are in the tree (so the tree, and with it
// every pair Box2D finds, is the same as if it had been placed), and it is placed, to
// the same transform SetTransform would have given it, before anything reads it: a new
// contact (the contact filter asks first), a contact of its own, a query, a resize,
// a change of its active state, or its stop.
#include <cmath>

#include "platform/physics/PhysicsInternal.h"

namespace sf {

namespace {

// b2Body keeps its transform and sweep private; an explicit instantiation may name a
// private member, which is how these pointers to members are taken.
struct BodyTransform {
  using type = b2Transform b2Body::*;
  friend type MemberOf(BodyTransform);
};
struct BodySweep {
  using type = b2Sweep b2Body::*;
  friend type MemberOf(BodySweep);
};
template <class Tag, typename Tag::type M>
struct Taken {
  friend typename Tag::type MemberOf(Tag) { return M; }
};
template struct Taken<BodyTransform, &b2Body::m_xf>;
template struct Taken<BodySweep, &b2Body::m_sweep>;

/// The broad-phase proxies of a fixture, protected members reached from a derived class.
struct FixtureProxyList : b2Fixture {
  static b2FixtureProxy* Proxies(const b2Fixture& f) { return f.*(&FixtureProxyList::m_proxies); }
  static int32 Count(const b2Fixture& f) { return f.*(&FixtureProxyList::m_proxyCount); }
};

/// Narrows [low, high] to the steps `delta` for which a box that was `box`, moved by
/// `delta`, is certainly inside `tree`, and `tree` certainly inside the box Box2D's tree
/// accepts as not too large (the moved box widened by five times the fattening
/// margin): then b2DynamicTree::MoveProxy keeps the proxy as it is. Box2D's own
/// transform of the shape may round differently from the box moved by the step, and
/// the bounds here are rounded too: each bound keeps a slack far beyond the few units
/// in the last place either can differ by, for any step within `reach`.
void NarrowRoom(const b2AABB& box, const b2AABB& tree, float reach, b2Vec2& low, b2Vec2& high) {
  constexpr float r = b2_aabbExtension;
  float size = std::max(std::max(std::fabs(box.lowerBound.x), std::fabs(box.lowerBound.y)),
                        std::max(std::fabs(box.upperBound.x), std::fabs(box.upperBound.y))) + reach;
  float slack = 2 * (1e-4f + size * 1e-5f);
  for (int axis = 0; axis < 2; ++axis) {
    float boxLow = axis ? box.lowerBound.y : box.lowerBound.x, boxHigh = axis ? box.upperBound.y : box.upperBound.x;
    float treeLow = axis ? tree.lowerBound.y : tree.lowerBound.x, treeHigh = axis ? tree.upperBound.y : tree.upperBound.x;
    float& from = axis ? low.y : low.x;
    float& to = axis ? high.y : high.x;
    from = std::max(from, treeLow - boxLow + slack);           // the moved box's low side inside
    to = std::min(to, treeHigh - boxHigh - slack);             // its high side inside
    to = std::min(to, treeLow - boxLow + 5 * r - slack);       // the tree's box not too large below
    from = std::max(from, treeHigh - boxHigh - 5 * r + slack); // nor above
  }
}

}  // namespace

/// The farthest step a room reaches: a mover sent farther is placed.
constexpr float kRoomReach = 1;

bool PhysicsWorld::Impl::RoomInTree(const b2Body* b, b2Vec2& low, b2Vec2& high, float& turnReach) const {
  // The boxes kept with the fixtures are those of where Box2D has the body.
  const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
  low = b2Vec2(-kRoomReach, -kRoomReach);
  high = b2Vec2(kRoomReach, kRoomReach);
  turnReach = 0;
  for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
    int32 count = FixtureProxyList::Count(*f);
    if (count == 0) return false;
    // A polygon's rounding radius and a circle's radius widen its box alike at any turn.
    if (const b2Shape* shape = f->GetShape(); shape->GetType() == b2Shape::e_circle) {
      turnReach = std::max(turnReach, static_cast<const b2CircleShape*>(shape)->m_p.Length());
    } else if (shape->GetType() == b2Shape::e_polygon) {
      auto* polygon = static_cast<const b2PolygonShape*>(shape);
      for (int32 i = 0; i < polygon->m_count; ++i) turnReach = std::max(turnReach, polygon->m_vertices[i].Length());
    } else {
      return false;
    }
    const b2FixtureProxy* proxies = FixtureProxyList::Proxies(*f);
    for (int32 i = 0; i < count; ++i)
      NarrowRoom(proxies[i].aabb, broadPhase.GetFatAABB(proxies[i].proxyId), kRoomReach, low, high);
  }
  return low.x <= high.x && low.y <= high.y;
}

void PhysicsWorld::Impl::WritePose(b2Body* b, b2Vec2 position, float angle) {
  // What b2Body::SetTransform writes, less the broad-phase update it would find nothing
  // to do for.
  b2Transform& xf = b->*MemberOf(BodyTransform{});
  b2Sweep& sweep = b->*MemberOf(BodySweep{});
  xf.q.Set(angle);
  xf.p = position;
  sweep.c = b2Mul(xf, sweep.localCenter);
  sweep.a = angle;
  sweep.c0 = sweep.c;
  sweep.a0 = angle;
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
    b2FixtureProxy* proxies = FixtureProxyList::Proxies(*f);
    for (int32 i = 0; i < FixtureProxyList::Count(*f); ++i) f->GetShape()->ComputeAABB(&proxies[i].aabb, xf, i);
  }
}

bool PhysicsWorld::Impl::LeaveUnplaced(b2Body* b, bool wasAsleep, b2Vec2 target, float angle) {
  uint32_t slot = HandleOf(b).index;
  RestingMover& m = restingMovers[slot];  // SetResting made the entry
  // The fixtures' own boxes are those of the body's transform only if it was placed here
  // and has slept since: a step of Box2D's leaves the box swept from where it was.
  bool boxesAtPlace = m.boxesAtPlace && wasAsleep;
  m.boxesAtPlace = true;  // so they are after this step, whichever way it goes
  // A move shifts every side of every box by the step; a turn on top by at most the
  // turn's spread (a point at distance d from the origin turned by a radians moves
  // less than a·d; the spread keeps a margin over the rounding). The room found when
  // the mover was first left unplaced holds while it stays so.
  if (!boxesAtPlace || (!m.unplaced && !RoomInTree(b, m.roomLow, m.roomHigh, m.turnReach))) {
    m.unplaced = false;  // the caller places it
    return false;
  }
  b2Vec2 step = target - b->GetPosition();
  float turn = std::fabs(angle - b->GetAngle());
  float spread = turn == 0 ? 0 : turn * m.turnReach * 1.01f + 1e-5f;
  if (!(m.roomLow.x + spread <= step.x && step.x <= m.roomHigh.x - spread && m.roomLow.y + spread <= step.y &&
        step.y <= m.roomHigh.y - spread)) {
    m.unplaced = false;  // the caller places it
    return false;
  }
  if (!m.unplaced) unplacedSlots.push_back(slot);
  m.unplaced = true;
  m.position = target;
  m.angle = angle;
  unplacedLayers |= b->GetFixtureList() ? b->GetFixtureList()->GetFilterData().categoryBits : 0;
  return true;
}

void PhysicsWorld::Impl::Place(const b2Body* b) {
  uint32_t i = HandleOf(b).index;
  if (i < restingMovers.size() && restingMovers[i].body == b && restingMovers[i].unplaced) PlaceSlot(i);
}

void PhysicsWorld::Impl::PlaceSlot(uint32_t slot) {
  RestingMover& m = restingMovers[slot];
  WritePose(m.body, m.position, m.angle);
  m.unplaced = false;
  m.boxesAtPlace = true;
}

void PhysicsWorld::Impl::PlaceAll() {
  for (uint32_t slot : unplacedSlots)
    if (restingMovers[slot].body && restingMovers[slot].unplaced) PlaceSlot(slot);
  unplacedSlots.clear();
  unplacedLayers = 0;
}

bool PhysicsWorld::Impl::ContactGate::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  if (!pairs->ShouldCollide(a, b)) return false;
  // A contact is made now: Box2D reads both bodies' transforms from here on.
  if (a->GetBody()->GetType() == b2_kinematicBody) impl->Place(a->GetBody());
  if (b->GetBody()->GetType() == b2_kinematicBody) impl->Place(b->GetBody());
  return true;
}

}  // namespace sf
