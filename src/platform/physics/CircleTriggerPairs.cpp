#include "platform/physics/CircleTriggerPairs.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"

namespace sf {

namespace {

/// The broad-phase proxy of a fixture's only child: Box2D keeps it in a protected member,
/// reached here through a pointer to member named from a derived class.
struct FixtureProxies : b2Fixture {
  static int32 ProxyId(const b2Fixture& f) { return (f.*(&FixtureProxies::m_proxies))[0].proxyId; }
};

ObjectHandle HandleOf(const b2Fixture* f) {
  return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer)->Owner().Handle();
}

bool IsCircle(const b2Fixture* f) { return f->GetType() == b2Shape::e_circle; }

/// Box2D's default contact filter (b2ContactFilter::ShouldCollide), inline: the pass
/// asks it of every kept pair each step.
bool FiltersCollide(const b2Fixture* a, const b2Fixture* b) {
  const b2Filter& fa = a->GetFilterData();
  const b2Filter& fb = b->GetFilterData();
  if (fa.groupIndex == fb.groupIndex && fa.groupIndex != 0) return fa.groupIndex > 0;
  return (fa.maskBits & fb.categoryBits) != 0 && (fa.categoryBits & fb.maskBits) != 0;
}

/// Whether Box2D's Collide would update a contact of these bodies: at least one of them
/// awake and not static.
bool EitherActive(const b2Body* a, const b2Body* b) {
  return (a->IsAwake() && a->GetType() != b2_staticBody) || (b->IsAwake() && b->GetType() != b2_staticBody);
}

/// Box2D's sensor test. For two circles, away from the rim the answer is plain; near it
/// (within a margin far above the rounding of the centres) Box2D's own test decides, so
/// the result is Box2D's to the last bit.
bool Overlap(const b2Fixture* a, const b2Fixture* b) {
  const b2Transform& xa = a->GetBody()->GetTransform();
  const b2Transform& xb = b->GetBody()->GetTransform();
  if (!IsCircle(a) || !IsCircle(b)) return b2TestOverlap(a->GetShape(), 0, b->GetShape(), 0, xa, xb);
  auto* ca = static_cast<const b2CircleShape*>(a->GetShape());
  auto* cb = static_cast<const b2CircleShape*>(b->GetShape());
  b2Vec2 pa = b2Mul(xa, ca->m_p), pb = b2Mul(xb, cb->m_p);
  float dx = pb.x - pa.x, dy = pb.y - pa.y;
  float d2 = dx * dx + dy * dy;
  float r = ca->m_radius + cb->m_radius;
  constexpr float kRim = 2e-3f;
  if (d2 > (r + kRim) * (r + kRim)) return false;
  if (r > kRim && d2 < (r - kRim) * (r - kRim)) return true;
  return b2TestOverlap(ca, 0, cb, 0, xa, xb);
}

}  // namespace

void CircleTriggerPairs::Adopt(b2Fixture* f) {
  if (enabled_ && f->IsSensor() && IsCircle(f) && f->GetBody()->GetType() == b2_staticBody) adopted_.insert(f);
}

bool CircleTriggerPairs::IsAdopted(const b2Fixture* f) const {
  return f->IsSensor() && IsCircle(f) && adopted_.count(f) != 0;
}

CircleTriggerPairs::Key CircleTriggerPairs::KeyOf(const b2Fixture* a, const b2Fixture* b) {
  return a < b ? Key{a, b} : Key{b, a};
}

bool CircleTriggerPairs::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  if (!b2ContactFilter::ShouldCollide(a, b)) return false;
  if (adopted_.empty()) return true;
  const b2Fixture* trigger = IsAdopted(a) ? a : IsAdopted(b) ? b : nullptr;
  if (!trigger) return true;
  const b2Fixture* other = trigger == a ? b : a;
  if (other->GetShape()->GetChildCount() != 1 || other->GetBody()->GetType() != b2_dynamicBody) return true;
  // Box2D would make the contact now, at the head of its list; the broad-phase reports
  // a pair again whenever either side moves, since no contact stands for it.
  if (known_.insert(KeyOf(a, b)).second)
    pairs_.push_back(Pair{a, b, FixtureProxies::ProxyId(*a), FixtureProxies::ProxyId(*b)});
  return false;
}

void CircleTriggerPairs::Record(const Pair& p, bool begin) {
  events_.push_back(PhysicsEvent{begin ? PhysicsEvent::Begin : PhysicsEvent::End, true, HandleOf(p.a), HandleOf(p.b)});
}

void CircleTriggerPairs::Drop(size_t i) {
  Pair& p = pairs_[i];
  if (p.touching) Record(p, false);
  p.alive = false;
  known_.erase(KeyOf(p.a, p.b));
  dead_++;
}

void CircleTriggerPairs::Compact() {
  if (dead_ < 32 || dead_ * 2 < pairs_.size()) return;
  std::erase_if(pairs_, [](const Pair& p) { return !p.alive; });
  dead_ = 0;
}

void CircleTriggerPairs::Collide(b2BroadPhase& broadPhase) {
  // As b2ContactManager::Collide walks its contacts: newest first; a pair whose layers
  // no longer collide ends; one with no awake moving body is left as it is; one whose
  // broad-phase boxes parted ends; the others are tested.
  for (size_t i = pairs_.size(); i-- > 0;) {
    Pair& p = pairs_[i];
    if (!p.alive) continue;
    if (!FiltersCollide(p.a, p.b)) {
      Drop(i);
      continue;
    }
    if (!EitherActive(p.a->GetBody(), p.b->GetBody())) continue;
    if (!broadPhase.TestOverlap(p.proxyA, p.proxyB)) {
      Drop(i);
      continue;
    }
    bool touching = Overlap(p.a, p.b);
    if (touching != p.touching) {
      p.touching = touching;
      Record(p, touching);
    }
  }
  Compact();
}

template <class Match>
void CircleTriggerPairs::EndPairsWhere(Match match) {
  // Newest first, as Box2D walks a body's contacts when it destroys them.
  for (size_t i = pairs_.size(); i-- > 0;)
    if (pairs_[i].alive && match(pairs_[i])) Drop(i);
  Compact();
}

void CircleTriggerPairs::ForgetFixture(const b2Fixture* f) {
  if (adopted_.empty()) return;
  EndPairsWhere([f](const Pair& p) { return p.a == f || p.b == f; });
  adopted_.erase(f);
}

void CircleTriggerPairs::EndPairsOf(const b2Body* b) {
  if (pairs_.size() == dead_) return;
  EndPairsWhere([b](const Pair& p) { return p.a->GetBody() == b || p.b->GetBody() == b; });
}

void CircleTriggerPairs::ForgetBody(const b2Body* b) {
  EndPairsOf(b);
  if (adopted_.empty()) return;
  for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) adopted_.erase(f);
}

}  // namespace sf
