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

/// Whether a box that was `box` is, once moved by `delta`, certainly inside `tree` and
/// `tree` certainly inside the box Box2D's tree accepts as not too large (the moved box
/// widened by five times the fattening margin): then b2DynamicTree::MoveProxy would keep
/// the proxy as it is. The moved box is worked out here by adding the step, which may
/// round differently from Box2D's own transform of the shape: `slack` covers that, far
/// beyond the few units in the last place the two can differ by.
bool BoxStaysInTree(const b2AABB& box, b2Vec2 delta, const b2AABB& tree) {
  constexpr float r = b2_aabbExtension;
  b2Vec2 lower = box.lowerBound + delta, upper = box.upperBound + delta;
  float size = std::max(std::max(std::fabs(lower.x), std::fabs(lower.y)), std::max(std::fabs(upper.x), std::fabs(upper.y)));
  float slack = 1e-4f + size * 1e-5f;
  return tree.lowerBound.x <= lower.x - slack && tree.lowerBound.y <= lower.y - slack &&
         upper.x + slack <= tree.upperBound.x && upper.y + slack <= tree.upperBound.y &&
         lower.x + slack - 5 * r <= tree.lowerBound.x && lower.y + slack - 5 * r <= tree.lowerBound.y &&
         tree.upperBound.x <= upper.x - slack + 5 * r && tree.upperBound.y <= upper.y - slack + 5 * r;
}

bool SameBits(float a, float b) { return a == b && std::signbit(a) == std::signbit(b); }

}  // namespace

bool PhysicsWorld::Impl::StaysInTree(const b2Body* b, b2Vec2 target, float angle) const {
  // Only a move without a turn: the shapes' boxes then move by the step alone. The
  // boxes kept with the fixtures are those of where Box2D has the body.
  if (!SameBits(angle, b->GetAngle())) return false;
  const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
  b2Vec2 delta = target - b->GetPosition();
  for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
    int32 count = FixtureProxyList::Count(*f);
    if (count == 0) return false;
    const b2FixtureProxy* proxies = FixtureProxyList::Proxies(*f);
    for (int32 i = 0; i < count; ++i)
      if (!BoxStaysInTree(proxies[i].aabb, delta, broadPhase.GetFatAABB(proxies[i].proxyId))) return false;
  }
  return true;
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
  if (!boxesAtPlace || !StaysInTree(b, target, angle)) {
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
