#include "platform/physics/Physics.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/CircleTriggerPairs.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneContext.h"


namespace sf {

namespace {
b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V2(b2Vec2 v) { return {v.x, v.y}; }
b2Body* AsBody(void* p) { return static_cast<b2Body*>(p); }
ObjectHandle HandleOf(const b2Body* b) { return ObjectHandle::Unpack(const_cast<b2Body*>(b)->GetUserData().pointer); }
Collider* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
// The object a fixture belongs to: static colliders of several objects may share a body.
ObjectHandle HandleOf(const b2Fixture* f) { return ColliderOf(f)->Owner().Handle(); }
constexpr float kMinExtent = 0.001f;  // Box2D rejects degenerate shapes
/// The turn from `from` to `to` the shorter way round, in radians. Most movers never
/// turn: an unchanged angle spares the remainder (whose answer for 0 is 0).
float ShortestTurn(float to, float from) {
  float d = to - from;
  return d == 0 ? d : std::remainder(d, 2 * b2_pi);
}
}  // namespace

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

namespace {
/// An object's world-to-local mapping taken apart once: each link of its chain from the
/// root down, undone in the same order and with the same arithmetic as
/// GameObject::InverseTransformPoint, so the result is the same to the last bit.
struct ParentFrame {
  struct Link {
    Vec2 position;
    bool turned;
    bool unitScale;  // dividing by 1 changes nothing: skipped
    float cos, sin;
    Vec2 scale;
  };
  const GameObject* parent;
  int count = 0;
  Link links[32];
  float rotation;  // the parent's world rotation in degrees

  explicit ParentFrame(const GameObject& p) : parent(&p), rotation(p.WorldRotation()) {
    const GameObject* chain[32];
    for (const GameObject* o = &p; o && count < 32; o = o->Parent()) chain[count++] = o;
    int kept = 0;
    for (int i = 0; i < count; ++i) {
      const GameObject* o = chain[count - 1 - i];
      float r = -o->LocalEuler().z * kDegToRad;
      Link l{o->LocalPosition().XY(), o->LocalEuler().z != 0, o->LocalScale().x == 1 && o->LocalScale().y == 1,
             std::cos(r), std::sin(r), {o->LocalScale().x, o->LocalScale().y}};
      // A link that neither moves, turns nor scales leaves every point as it is, to
      // the bit (x - (+0) is x, -0 included; not so for a -0 offset): leave it out.
      bool stays = l.position.x == 0 && l.position.y == 0 && !std::signbit(l.position.x) && !std::signbit(l.position.y);
      if (stays && !l.turned && l.unitScale) continue;
      links[kept++] = l;
    }
    count = kept;
  }
  Vec2 ToLocal(Vec2 world) const {
    Vec2 p = world;
    for (int i = 0; i < count; ++i) {
      const Link& l = links[i];
      Vec2 v = p - l.position;
      p = l.turned ? Vec2{v.x * l.cos - v.y * l.sin, v.x * l.sin + v.y * l.cos} : v;
      if (l.unitScale) continue;
      p.x = l.scale.x != 0 ? p.x / l.scale.x : 0;
      p.y = l.scale.y != 0 ? p.y / l.scale.y : 0;
    }
    return p;
  }
};
}  // namespace

struct PhysicsWorld::Impl {
  explicit Impl(std::vector<PhysicsEvent>& events) : triggerPairs(events) {}
  CircleTriggerPairs triggerPairs;  // the world's contact filter: made before it, gone after
  b2World world{b2Vec2(0, -9.81f)};
  PhysicsListener listener;
  /// Box2D looks for new pairs at the start of its next step (a fixture was made, a body
  /// moved by hand or enabled): the trigger pairs need them found before.
  bool newPairs = false;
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
  std::vector<const GameObject*> frameParents;  // their parents, searched compactly
  /// Kinematic bodies placed directly while asleep, with the speed they move at.
  struct Motion {
    b2Vec2 linear;
    float angular;
  };
  /// By the slot index of the mover's object (a hash map cost a lookup per mover per
  /// step); an entry counts only while its body is the one asking.
  struct RestingMover {
    const b2Body* body = nullptr;
    Motion motion;
  };
  std::vector<RestingMover> restingMovers;
  const Motion* RestingMotionOf(const b2Body* b) const {
    uint32_t i = HandleOf(b).index;
    return i < restingMovers.size() && restingMovers[i].body == b ? &restingMovers[i].motion : nullptr;
  }
  void SetResting(const b2Body* b, Motion m) {
    uint32_t i = HandleOf(b).index;
    if (i >= restingMovers.size()) restingMovers.resize(i + 1);
    restingMovers[i] = {b, m};
  }
  void ClearResting(const b2Body* b) {
    uint32_t i = HandleOf(b).index;
    if (i < restingMovers.size() && restingMovers[i].body == b) restingMovers[i].body = nullptr;
  }
  /// One static body for the static colliders of all objects under one parent.
  struct SharedBody {
    ObjectHandle parent;
    b2Body* body;
    int members;
  };
  std::vector<SharedBody> sharedBodies;
};

// ---- Components --------------------------------------------------------------------

// The component side reaches the world's body table through this friend.
struct PhysicsAccess {
  static PhysicsWorld& WorldOf(const Component& c) {
    return static_cast<PhysicsWorld&>(c.GetScene().Context().Bodies());
  }
  static void* BodyOf(const Component& c) { return WorldOf(c).BodyOf(c.Object()); }
  static void MarkDirty(GameObject& o) { o.GetScene().Context().Bodies().MarkDirty(o); }
  /// The motion of a kinematic body that moves while asleep, or null.
  static const PhysicsWorld::Impl::Motion* RestingMotion(const Component& c, const b2Body* b) {
    if (!b || b->GetType() != b2_kinematicBody || b->IsAwake()) return nullptr;
    return WorldOf(c).impl_->RestingMotionOf(b);
  }
};

static b2Body* BodyOfComponent(const Component& c) {
  return c.IsAlive() ? AsBody(PhysicsAccess::BodyOf(c)) : nullptr;
}

Vec2 RigidBody::Velocity() const {
  b2Body* b = BodyOfComponent(*this);
  if (const auto* m = PhysicsAccess::RestingMotion(*this, b)) return V2(m->linear);
  return b ? V2(b->GetLinearVelocity()) : Vec2{};
}
void RigidBody::SetVelocity(Vec2 v) {
  if (b2Body* b = BodyOfComponent(*this)) b->SetLinearVelocity(B2(v));
}
float RigidBody::AngularVelocity() const {
  b2Body* b = BodyOfComponent(*this);
  if (const auto* m = PhysicsAccess::RestingMotion(*this, b)) return m->angular * kRadToDeg;
  return b ? b->GetAngularVelocity() * kRadToDeg : 0;
}
void RigidBody::SetAngularVelocity(float d) {
  if (b2Body* b = BodyOfComponent(*this)) b->SetAngularVelocity(d * kDegToRad);
}
void RigidBody::ApplyImpulse(Vec2 i) {
  if (b2Body* b = BodyOfComponent(*this)) b->ApplyLinearImpulseToCenter(B2(i), true);
}
bool RigidBody::IsAwake() const {
  b2Body* b = BodyOfComponent(*this);
  return b && b->IsAwake();
}

Collider::Collider(const Collider& o)
    : Component(o),
      isTrigger(o.isTrigger),
      density(o.density),
      friction(o.friction),
      restitution(o.restitution),
      shape_(o.shape_),
      offset_(o.offset_),
      fixture_(nullptr) {}

void Collider::SetOffset(Vec2 o) {
  offset_ = o;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (fixture_ && IsAlive()) {
    Object().scaleDirty_ = true;
    PhysicsAccess::MarkDirty(Object());
  }
}

// ---- World -------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(SceneContext& context) : impl_(std::make_unique<Impl>(events_)), context_(context) {
  impl_->listener.owner = this;
  impl_->world.SetContactListener(&impl_->listener);
  impl_->world.SetContactFilter(&impl_->triggerPairs);
  DefineLayers({"Default"});
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetOwnCircleTriggers(bool on) { impl_->triggerPairs.SetEnabled(on); }

void PhysicsWorld::SetGravity(Vec2 g) { impl_->world.SetGravity(B2(g)); }
Vec2 PhysicsWorld::Gravity() const { return V2(impl_->world.GetGravity()); }

void PhysicsWorld::DefineLayers(const std::vector<std::string>& names) {
  layerNames_ = names;
  layerNames_.resize(std::min<size_t>(names.size(), kMaxLayers));
  collideMask_.fill(0xffff);
}

int PhysicsWorld::LayerFromName(std::string_view name) const {
  for (size_t i = 0; i < layerNames_.size(); ++i)
    if (layerNames_[i] == name) return int(i);
  return -1;
}

const std::string& PhysicsWorld::LayerName(int layer) const {
  static const std::string none;
  return layer >= 0 && size_t(layer) < layerNames_.size() ? layerNames_[layer] : none;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return;
  if (collide) {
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

void* PhysicsWorld::BodyOf(const GameObject& obj) const { return obj.body_; }

void PhysicsWorld::QueueBody(GameObject& obj) { impl_->pendingBodies.push_back(obj.Handle()); }

void PhysicsWorld::WatchStays(GameObject& obj) {
  auto& watched = impl_->stayObjects;
  if (std::find(watched.begin(), watched.end(), obj.Handle()) == watched.end()) watched.push_back(obj.Handle());
}

void PhysicsWorld::MarkDirty(GameObject& obj) {
  if (!obj.physicsDirty_) {
    obj.physicsDirty_ = true;
    impl_->dirty.push_back(obj.Handle());
  }
}

namespace {

b2Filter FilterFor(const PhysicsWorld& w, int layer) {
  b2Filter f;
  int l = std::clamp(layer, 0, PhysicsWorld::kMaxLayers - 1);
  f.categoryBits = uint16_t(1u << l);
  uint16_t mask = 0;
  for (int other = 0; other < PhysicsWorld::kMaxLayers; ++other)
    if (w.LayersCollide(l, other)) mask |= uint16_t(1u << other);
  f.maskBits = mask;
  return f;
}

// Writes the collider's shape at the given scale into `shape` storage.
struct ShapeStorage {
  b2CircleShape circle;
  b2PolygonShape polygon;
  b2Shape* shape = nullptr;
};

/// The convex hull's doubled area after welding points as b2PolygonShape::Set does; 0
/// when fewer than three distinct corners remain.
float HullArea2(const b2Vec2* in, int n) {
  std::vector<b2Vec2> pts;
  const float weld = 0.5f * b2_linearSlop;
  for (int i = 0; i < n; ++i) {
    bool unique = true;
    for (const b2Vec2& p : pts)
      if (b2DistanceSquared(in[i], p) < weld * weld) unique = false;
    if (unique) pts.push_back(in[i]);
  }
  if (pts.size() < 3) return 0;
  std::sort(pts.begin(), pts.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<b2Vec2> hull(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) k--;
    hull[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) k--;
    hull[k++] = pts[i - 1];
  }
  if (k < 4) return 0;  // the first corner closes the loop
  float area2 = 0;
  for (size_t i = 0; i + 1 < k; ++i) area2 += hull[i].x * hull[i + 1].y - hull[i + 1].x * hull[i].y;
  return std::isfinite(area2) ? area2 : 0;
}

/// Box2D asserts on a hull of fewer than three corners or of no area; keep well clear.
bool SolidPolygon(const b2Vec2* pts, int n) { return HullArea2(pts, n) > 1e-4f; }

void BuildShape(const Collider& c, Vec2 scale, ShapeStorage& out) {
  float sx = std::abs(scale.x), sy = std::abs(scale.y);
  Vec2 off{c.Offset().x * scale.x, c.Offset().y * scale.y};
  switch (c.Shape()) {
    case ColliderShape::Circle: {
      auto& cc = static_cast<const CircleCollider&>(c);
      out.circle.m_radius = std::max(cc.Radius() * std::max(sx, sy), kMinExtent);
      out.circle.m_p = B2(off);
      out.shape = &out.circle;
      break;
    }
    case ColliderShape::Box: {
      auto& bc = static_cast<const BoxCollider&>(c);
      float hx = std::max(bc.Size().x * sx * 0.5f, kMinExtent);
      float hy = std::max(bc.Size().y * sy * 0.5f, kMinExtent);
      out.polygon.SetAsBox(hx, hy, B2(off), 0);
      out.shape = &out.polygon;
      break;
    }
    case ColliderShape::Polygon: {
      auto& pc = static_cast<const PolygonCollider&>(c);
      b2Vec2 pts[b2_maxPolygonVertices];
      int n = int(std::min<size_t>(pc.Points().size(), b2_maxPolygonVertices));
      for (int i = 0; i < n; ++i)
        pts[i] = b2Vec2(pc.Points()[i].x * scale.x + off.x, pc.Points()[i].y * scale.y + off.y);
      // Load checks the points; a polygon scaled flat or small becomes a tiny box.
      if (n >= 3 && SolidPolygon(pts, n)) out.polygon.Set(pts, n);
      else out.polygon.SetAsBox(kMinExtent, kMinExtent, B2(off), 0);
      out.shape = &out.polygon;
      break;
    }
    case ColliderShape::Capsule: {
      // A capsule is a thin core box rounded by the polygon skin radius.
      auto& kc = static_cast<const CapsuleCollider&>(c);
      float w = std::max(kc.Size().x * sx, 2 * kMinExtent), h = std::max(kc.Size().y * sy, 2 * kMinExtent);
      bool vertical = w == h ? kc.vertical : h > w;
      float r = (vertical ? w : h) * 0.5f;
      float half = std::max((vertical ? h : w) * 0.5f - r, kMinExtent);
      float core = std::min(kMinExtent, r * 0.5f);
      out.polygon.SetAsBox(vertical ? core : half, vertical ? half : core, B2(off), 0);
      out.polygon.m_radius = std::max(r - core, kMinExtent);
      out.shape = &out.polygon;
      break;
    }
  }
}

}  // namespace

bool PolygonCollider::EnclosesArea(const std::vector<Vec2>& points, Vec2 scale, Vec2 offset) {
  b2Vec2 pts[b2_maxPolygonVertices];
  int n = int(std::min<size_t>(points.size(), b2_maxPolygonVertices));
  for (int i = 0; i < n; ++i) pts[i] = b2Vec2(points[i].x * scale.x + offset.x, points[i].y * scale.y + offset.y);
  return n >= 3 && SolidPolygon(pts, n);
}

namespace {

// Copies a rebuilt shape into the fixture's own shape in place (keeping its contacts).
void ResizeFixture(b2Fixture* f, const ShapeStorage& s) {
  b2Shape* dst = f->GetShape();
  if (dst->GetType() == b2Shape::e_circle && s.shape == &s.circle) {
    *static_cast<b2CircleShape*>(dst) = s.circle;
  } else if (dst->GetType() == b2Shape::e_polygon && s.shape == &s.polygon) {
    *static_cast<b2PolygonShape*>(dst) = s.polygon;
  }
}

// A grown static or kinematic shape must notice sleeping bodies it now reaches: Box2D
// only updates contacts where one side is awake.
void WakeBodiesOverlapping(b2World& world, b2Body* body) {
  struct Waker : b2QueryCallback {
    b2Body* self;
    bool ReportFixture(b2Fixture* f) override {
      if (f->GetBody() != self && f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
      return true;
    }
  } waker;
  waker.self = body;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) world.QueryAABB(&waker, f->GetAABB(i));
}

// TestPoint leaves out a polygon's skin, which is all of a capsule but its thin core:
// measure the distance to the core and compare it with the skin radius.
bool FixtureContains(b2Fixture* f, b2Vec2 p) {
  if (f->TestPoint(p)) return true;
  const b2Shape* shape = f->GetShape();
  if (shape->GetType() != b2Shape::e_polygon || shape->m_radius <= b2_polygonRadius) return false;
  b2CircleShape point;
  point.m_radius = 0;
  b2DistanceInput in;
  in.proxyA.Set(shape, 0);
  in.proxyB.Set(&point, 0);
  in.transformA = f->GetBody()->GetTransform();
  in.transformB.Set(p, 0);
  in.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  return out.distance <= shape->m_radius;
}

}  // namespace

namespace {
// Moves a shape built in its object's frame into world coordinates.
void PlaceInWorld(ShapeStorage& s, const b2Transform& xf) {
  if (s.shape == &s.circle) {
    s.circle.m_p = b2Mul(xf, s.circle.m_p);
    return;
  }
  b2PolygonShape& p = s.polygon;
  for (int i = 0; i < p.m_count; ++i) {
    p.m_vertices[i] = b2Mul(xf, p.m_vertices[i]);
    p.m_normals[i] = b2Mul(xf.q, p.m_normals[i]);
  }
  p.m_centroid = b2Mul(xf, p.m_centroid);
}

b2Transform WorldTransformOf(const GameObject& obj) {
  Vec3 p = obj.WorldPosition();
  return b2Transform(b2Vec2(p.x, p.y), b2Rot(obj.WorldRotation() * kDegToRad));
}
}  // namespace

void PhysicsWorld::CreateFixtures(GameObject& obj, void* bodyPtr) {
  b2Body* body = AsBody(bodyPtr);
  Vec2 scale = obj.LossyScale();
  b2Transform xf = WorldTransformOf(obj);
  for (auto& comp : obj.Components()) {
    auto* col = comp->AsCollider();
    if (!col) continue;
    ShapeStorage s;
    BuildShape(*col, scale, s);
    if (obj.sharedBody_) PlaceInWorld(s, xf);
    b2FixtureDef fd;
    fd.shape = s.shape;
    fd.isSensor = col->isTrigger;
    fd.density = col->density;
    fd.friction = col->friction;
    fd.restitution = col->restitution;
    fd.filter = FilterFor(*this, obj.Layer());
    fd.userData.pointer = reinterpret_cast<uintptr_t>(col);
    b2Fixture* fixture = body->CreateFixture(&fd);
    col->fixture_ = fixture;
    impl_->triggerPairs.Adopt(fixture);
    impl_->newPairs = true;
  }
}

void PhysicsWorld::DestroyFixtures(GameObject& obj) {
  b2Body* body = AsBody(obj.body_);
  for (auto& comp : obj.Components())
    if (auto* col = comp->AsCollider(); col && col->fixture_) {
      impl_->triggerPairs.ForgetFixture(static_cast<b2Fixture*>(col->fixture_));
      body->DestroyFixture(static_cast<b2Fixture*>(col->fixture_));  // reports EndContact
      col->fixture_ = nullptr;
    }
}

void PhysicsWorld::CreatePendingBodies() {
  auto pending = std::move(impl_->pendingBodies);
  impl_->pendingBodies.clear();
  for (ObjectHandle h : pending) {
    GameObject* obj = context_.GetScene().Get(h);
    if (!obj || obj->IsTemplate()) continue;
    if (obj->body_) DestroyBody(*obj);  // a collider was added to a live body: rebuild
    RigidBody* rb = obj->GetComponent<RigidBody>();
    // Obstacles stand for good: the static colliders of objects without a RigidBody
    // under one parent share one body (Box2D walks every body each step).
    if (!rb && obj->ActiveInHierarchy() && !obj->ParentHandle().IsNull()) {
      auto& shared = impl_->sharedBodies;
      auto it = std::find_if(shared.begin(), shared.end(),
                             [&](const Impl::SharedBody& b) { return b.parent == obj->ParentHandle(); });
      if (it == shared.end()) {
        b2BodyDef def;
        def.type = b2_staticBody;
        it = shared.insert(shared.end(), {obj->ParentHandle(), impl_->world.CreateBody(&def), 0});
      }
      it->members++;
      obj->body_ = it->body;
      obj->sharedBody_ = true;
      obj->AddBodiesBelow(1);
    } else {
      b2BodyDef def;
      def.type = !rb ? b2_staticBody
                 : rb->type == BodyType::Dynamic ? b2_dynamicBody
                 : rb->type == BodyType::Kinematic ? b2_kinematicBody
                                                    : b2_staticBody;
      Vec3 p = obj->WorldPosition();
      def.position = b2Vec2(p.x, p.y);
      def.angle = obj->WorldRotation() * kDegToRad;
      if (rb) {
        def.gravityScale = rb->gravityScale;
        def.linearDamping = rb->linearDamping;
        def.angularDamping = rb->angularDamping;
        def.fixedRotation = rb->fixedRotation;
        def.bullet = rb->bullet;
      }
      def.enabled = obj->ActiveInHierarchy();
      def.userData.pointer = uintptr_t(h.Pack());
      obj->body_ = impl_->world.CreateBody(&def);
      obj->AddBodiesBelow(1);
      if (def.type == b2_dynamicBody) impl_->dynamicBodies.push_back({AsBody(obj->body_), obj});
    }
    CreateFixtures(*obj, obj->body_);
  }
}

void PhysicsWorld::RebuildSharedFixtures(GameObject& obj) {
  // A shared body stays where it is; the object's shapes are rebuilt in place at its
  // new place and size (keeping their contacts), and the body's broad-phase boxes
  // refreshed.
  b2Body* body = AsBody(obj.body_);
  bool resized = obj.scaleDirty_;
  obj.scaleDirty_ = false;
  Vec2 scale = obj.LossyScale();
  b2Transform xf = WorldTransformOf(obj);
  bool any = false;
  for (auto& comp : obj.Components())
    if (auto* col = comp->AsCollider(); col && col->fixture_) {
      ShapeStorage s;
      BuildShape(*col, scale, s);
      PlaceInWorld(s, xf);
      ResizeFixture(static_cast<b2Fixture*>(col->fixture_), s);
      any = true;
    }
  if (!any) return;
  body->SetTransform(body->GetPosition(), body->GetAngle());
  impl_->newPairs = true;
  if (resized) {
    // What rests against a grown or shrunk obstacle must notice.
    struct Waker : b2QueryCallback {
      bool ReportFixture(b2Fixture* f) override {
        if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
        return true;
      }
    } waker;
    for (auto& comp : obj.Components())
      if (auto* col = comp->AsCollider(); col && col->fixture_) {
        auto* f = static_cast<b2Fixture*>(col->fixture_);
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) impl_->world.QueryAABB(&waker, f->GetAABB(i));
      }
  }
}

void PhysicsWorld::DestroyBody(GameObject& obj) {
  b2Body* body = AsBody(obj.body_);
  if (!body) return;
  if (obj.sharedBody_) {
    DestroyFixtures(obj);
    obj.sharedBody_ = false;
    obj.body_ = nullptr;
    obj.AddBodiesBelow(-1);
    auto& shared = impl_->sharedBodies;
    auto it = std::find_if(shared.begin(), shared.end(), [&](const Impl::SharedBody& b) { return b.body == body; });
    if (it != shared.end() && --it->members == 0) {
      impl_->world.DestroyBody(body);
      shared.erase(it);
    }
    return;
  }
  for (auto& comp : obj.Components())
    if (auto* col = comp->AsCollider()) col->fixture_ = nullptr;
  obj.body_ = nullptr;
  obj.AddBodiesBelow(-1);
  if (body->GetType() == b2_dynamicBody) {
    // Kept in creation order: the write-back relies on it.
    auto& driven = impl_->dynamicBodies;
    auto it = std::find_if(driven.begin(), driven.end(), [&](const Impl::DrivenBody& d) { return d.body == body; });
    if (it != driven.end()) driven.erase(it);
  }
  impl_->ClearResting(body);
  impl_->triggerPairs.ForgetBody(body);
  impl_->world.DestroyBody(body);  // reports EndContact for every touching contact
}

void PhysicsWorld::SetActiveState(GameObject& obj, bool enabled) {
  b2Body* b = AsBody(obj.body_);
  if (!b) return;
  if (!obj.sharedBody_) {
    if (!enabled) impl_->triggerPairs.EndPairsOf(b);
    else impl_->newPairs = true;
    b->SetEnabled(enabled);
  } else if (!enabled) {
    DestroyFixtures(obj);  // the shared body stays for the others
  } else if (!obj.Components().empty()) {
    DestroyFixtures(obj);
    CreateFixtures(obj, b);
  }
}

void PhysicsWorld::OnLayerChanged(GameObject& obj) {
  if (!obj.body_) return;
  b2Filter f = FilterFor(*this, obj.Layer());
  for (auto& comp : obj.Components())
    if (auto* col = comp->AsCollider(); col && col->fixture_)
      static_cast<b2Fixture*>(col->fixture_)->SetFilterData(f);
}

void PhysicsWorld::Step(float dt) {
  CreatePendingBodies();
  Scene& scene = context_.GetScene();
  // Kinematic bodies that moved last step and did not move again stop.
  for (ObjectHandle h : impl_->movedKinematic)
    if (GameObject* o = scene.Get(h); o && o->body_ && !o->physicsDirty_) {
      AsBody(o->body_)->SetLinearVelocity(b2Vec2(0, 0));
      AsBody(o->body_)->SetAngularVelocity(0);
      impl_->ClearResting(AsBody(o->body_));
    }
  impl_->movedKinematic.clear();

  for (ObjectHandle h : impl_->dirty) {
    GameObject* o = scene.Get(h);
    if (!o) continue;
    o->physicsDirty_ = false;
    b2Body* b = AsBody(o->body_);
    if (!b) continue;
    if (o->sharedBody_) {
      RebuildSharedFixtures(*o);
      continue;
    }
    Vec3 p = o->WorldPosition();
    b2Vec2 target(p.x, p.y);
    float angle = o->WorldRotation() * kDegToRad;
    if (o->scaleDirty_) {
      o->scaleDirty_ = false;
      Vec2 scale = o->LossyScale();
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        ShapeStorage s;
        BuildShape(*ColliderOf(f), scale, s);
        ResizeFixture(f, s);
      }
      b->ResetMassData();
      // A sleeping body would never notice it shrank out of a trigger; neither would
      // what rests against a resized static or kinematic shape.
      b->SetAwake(true);
      for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->other->SetAwake(true);
      if (b->GetType() != b2_dynamicBody) {
        b->SetTransform(b->GetPosition(), b->GetAngle());  // refreshes its broad-phase boxes
        impl_->newPairs = true;
        WakeBodiesOverlapping(impl_->world, b);
      }
    }
    if (b->GetType() == b2_kinematicBody && !b->GetContactList()) {
      // Nothing is near enough to be pushed (Box2D keeps a contact from the moment
      // the boxes around two bodies meet, before they touch): the obstacle goes straight
      // to its place and sleeps, so Box2D spends no island and no solve on it. Its
      // RigidBody still tells the speed it moves at.
      impl_->SetResting(b, {b2Vec2((target.x - b->GetPosition().x) / dt, (target.y - b->GetPosition().y) / dt),
                            ShortestTurn(angle, b->GetAngle()) / dt});
      b->SetAwake(false);
      b->SetTransform(target, angle);
      impl_->newPairs = true;
      impl_->movedKinematic.push_back(h);
    } else if (b->GetType() == b2_kinematicBody) {
      impl_->ClearResting(b);
      // Move by velocity so that the obstacle pushes balls instead of teleporting.
      b->SetLinearVelocity(b2Vec2((target.x - b->GetPosition().x) / dt, (target.y - b->GetPosition().y) / dt));
      // The shorter way round: an object whose angle was wrapped into one turn must
      // not spin a whole turn backwards in one step.
      b->SetAngularVelocity(ShortestTurn(angle, b->GetAngle()) / dt);
      impl_->movedKinematic.push_back(h);
    } else if (target != b->GetPosition() || angle != b->GetAngle()) {
      b->SetTransform(target, angle);
      impl_->newPairs = true;
      b->SetAwake(true);
    }
  }
  impl_->dirty.clear();

  CollideTriggerPairs();
  impl_->listener.stepping = true;
  impl_->world.Step(dt, 8, 3);
  impl_->listener.stepping = false;

  // Dynamic bodies drive their objects. Many share a parent (a level's balls): its
  // inverse transform is worked out once per step.
  std::vector<ParentFrame>& frames = impl_->parentFrames;
  std::vector<const GameObject*>& frameParents = impl_->frameParents;
  frames.clear();
  frameParents.clear();
  const GameObject* lastParent = nullptr;
  size_t lastFrame = 0;
  // Newest first, as Box2D lists its bodies: where one driven object hangs under
  // another, the parent's frame is read before or after its own write-back exactly as
  // it always was.
  const auto& driven = impl_->dynamicBodies;
  for (auto d = driven.rbegin(); d != driven.rend(); ++d) {
    b2Body* b = d->body;
    GameObject* o = d->object;
    if (!b->IsAwake() || !o->IsAlive()) continue;
    b2Vec2 pos = b->GetPosition();
    Vec2 local = V2(pos);
    float parentRot = 0;
    if (GameObject* parent = o->Parent()) {
      // Neighbours in the body list mostly share a parent; else look among the parents
      // seen so far (a list of pointers: a frame is large).
      if (parent != lastParent) {
        auto it = std::find(frameParents.begin(), frameParents.end(), parent);
        lastFrame = size_t(it - frameParents.begin());
        if (it == frameParents.end()) {
          frames.emplace_back(*parent);
          frameParents.push_back(parent);
        }
        lastParent = parent;
      }
      const ParentFrame* frame = &frames[lastFrame];
      local = frame->ToLocal(local);
      parentRot = frame->rotation;
    }
    o->localPosition_.x = local.x;
    o->localPosition_.y = local.y;
    o->localEuler_.z = b->GetAngle() * kRadToDeg - parentRot;
  }

  // Stays go into the buffer behind the enters Box2D recorded during this step, so a
  // contact that began in this step reports its enter first. Only the contacts of the
  // bodies whose objects hear stays can give one: their edge lists are walked, not
  // every contact of the world, each body once, newest contact first.
  if (!impl_->stayObjects.empty()) {
    std::vector<b2Body*>& bodies = impl_->stayBodies;
    bodies.clear();
    std::erase_if(impl_->stayObjects, [&](ObjectHandle h) {
      GameObject* o = scene.Get(h);
      if (!o) return true;
      b2Body* b = AsBody(o->body_);
      if (b && std::find(bodies.begin(), bodies.end(), b) == bodies.end()) bodies.push_back(b);
      return false;
    });
    for (size_t i = 0; i < bodies.size(); ++i)
      for (b2ContactEdge* e = bodies[i]->GetContactList(); e; e = e->next) {
        // A contact between two such bodies is taken from the first of them.
        if (std::find(bodies.begin(), bodies.begin() + i, e->other) != bodies.begin() + i) continue;
        b2Contact* c = e->contact;
        if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
        // A fixture's object outlives it (bodies go before their objects are freed), so
        // its owner is read straight from the collider; a removed one is not alive.
        const GameObject& oa = ColliderOf(c->GetFixtureA())->Owner();
        const GameObject& ob = ColliderOf(c->GetFixtureB())->Owner();
        if (!((oa.CallbackMask() | ob.CallbackMask()) & kCallbackCollisionStay)) continue;
        if (!oa.IsAlive() || !ob.IsAlive()) continue;
        events_.push_back(PhysicsEvent{PhysicsEvent::Stay, false, oa.Handle(), ob.Handle()});
      }
  }
}

void PhysicsWorld::CollideTriggerPairs() {
  CircleTriggerPairs& pairs = impl_->triggerPairs;
  // Box2D finds the pairs made by what moved since its last step, then updates its
  // contacts from these positions: the trigger pairs take the same turn just before.
  // Finding them here leaves nothing for Box2D's own call to do, so its contacts come
  // out as they would.
  auto& contacts = const_cast<b2ContactManager&>(impl_->world.GetContactManager());
  if (impl_->newPairs && pairs.HasTriggers()) contacts.FindNewContacts();
  impl_->newPairs = false;
  if (pairs.PairCount() > 0) pairs.Collide(contacts.m_broadPhase);
}

void PhysicsWorld::DispatchEvents() {
  Scene& scene = context_.GetScene();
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
      for (int side = 0; side < 2; ++side) {
        ObjectHandle selfH = side ? e.b : e.a, otherH = side ? e.a : e.b;
        GameObject* self = scene.Get(selfH);
        if (!self) continue;
        GameObject* other = e.kind == PhysicsEvent::End ? scene.GetEvenIfDying(otherH) : scene.Get(otherH);
        if (!other) continue;
        uint32_t bit = e.kind == PhysicsEvent::Stay ? kCallbackCollisionStay
                       : e.trigger ? (e.kind == PhysicsEvent::Begin ? kCallbackTriggerEnter : kCallbackTriggerExit)
                                   : (e.kind == PhysicsEvent::Begin ? kCallbackCollisionEnter : kCallbackCollisionExit);
        if (!(self->CallbackMask() & bit)) continue;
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
    }
  }
  dispatching_ = outer;
}

ObjectHandle PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask, bool includeTriggers) const {
  struct Query : b2QueryCallback {
    b2Vec2 p;
    uint32_t mask;
    bool triggers;
    const Scene* scene;
    ObjectHandle solid, trigger;
    bool ReportFixture(b2Fixture* f) override {
      if (!FixtureContains(f, p)) return true;
      ObjectHandle h = HandleOf(f);
      GameObject* o = scene->Get(h);
      if (!o || !((mask >> std::clamp(o->Layer(), 0, 31)) & 1u)) return true;
      if (!f->IsSensor()) {
        if (solid.IsNull() || h.index < solid.index) solid = h;
      } else if (triggers && (trigger.IsNull() || h.index < trigger.index)) {
        trigger = h;
      }
      return true;
    }
  } q;
  q.p = B2(point);
  q.mask = layerMask;
  q.triggers = includeTriggers;
  q.scene = &context_.GetScene();
  b2AABB box;
  box.lowerBound = b2Vec2(point.x - 0.001f, point.y - 0.001f);
  box.upperBound = b2Vec2(point.x + 0.001f, point.y + 0.001f);
  impl_->world.QueryAABB(&q, box);
  return q.solid ? q.solid : q.trigger;
}

namespace {

/// How far the point lies outside the fixture's outline, skin included (0 inside).
float DistanceOutside(b2Fixture* f, b2Vec2 p) {
  if (FixtureContains(f, p)) return 0;
  const b2Shape* shape = f->GetShape();
  b2CircleShape point;
  point.m_radius = 0;
  float nearest = b2_maxFloat;
  for (int32 child = 0; child < shape->GetChildCount(); ++child) {
    b2DistanceInput in;
    in.proxyA.Set(shape, child);
    in.proxyB.Set(&point, 0);
    in.transformA = f->GetBody()->GetTransform();
    in.transformB.Set(p, 0);
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    nearest = std::min(nearest, out.distance);
  }
  return nearest;
}

}  // namespace

ObjectHandle PhysicsWorld::NearestSolid(Vec2 point, float reach, uint32_t layerMask) const {
  struct Query : b2QueryCallback {
    b2Vec2 p;
    float reach;
    uint32_t mask;
    const Scene* scene;
    ObjectHandle best;
    float bestDistance = 0;
    bool ReportFixture(b2Fixture* f) override {
      if (f->IsSensor()) return true;
      ObjectHandle h = HandleOf(f);
      GameObject* o = scene->Get(h);
      if (!o || !((mask >> std::clamp(o->Layer(), 0, 31)) & 1u)) return true;
      float d = DistanceOutside(f, p);
      if (d > reach) return true;
      if (best.IsNull() || d < bestDistance || (d == bestDistance && h.index < best.index)) {
        best = h;
        bestDistance = d;
      }
      return true;
    }
  } q;
  float r = std::max(0.0f, reach);
  q.p = B2(point);
  q.reach = r;
  q.mask = layerMask;
  q.scene = &context_.GetScene();
  b2AABB box;
  box.lowerBound = b2Vec2(point.x - r - 0.001f, point.y - r - 0.001f);
  box.upperBound = b2Vec2(point.x + r + 0.001f, point.y + r + 0.001f);
  impl_->world.QueryAABB(&q, box);
  return q.best;
}

}  // namespace sf
