// Bodies and fixtures as objects come, change and go: building queued bodies (the
// obstacles of one parent share one static body), rebuilding shapes in place,
// following the active state and the layer, and taking bodies down.
#include <algorithm>

#include "platform/physics/ColliderShapes.h"
#include "platform/physics/PhysicsInternal.h"

namespace sf {

void PhysicsWorld::CreateFixtures(GameObject& obj, void* bodyPtr) {
  b2Body* body = AsBody(bodyPtr);
  Vec2 scale = obj.LossyScale();
  b2Transform xf = WorldTransformOf(obj);
  bool shared = ObjectBody::IsShared(obj);
  for (auto& comp : obj.Components()) {
    auto* col = comp->AsCollider();
    if (!col) continue;
    ShapeStorage s;
    BuildShape(*col, scale, s);
    if (shared) PlaceInWorld(s, xf);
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
  b2Body* body = BodyOfObject(obj);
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
    if (ObjectBody::Body(*obj)) DestroyBody(*obj);  // a collider was added to a live body: rebuild
    RigidBody* rb = obj->GetComponent<RigidBody>();
    // Obstacles stand for good: the static colliders of objects without a RigidBody
    // under one parent share one body (Box2D walks every body each step).
    if (!rb && obj->ActiveInHierarchy() && !obj->ParentHandle().IsNull()) JoinSharedBody(*obj);
    else CreateOwnBody(*obj, rb);
    CreateFixtures(*obj, ObjectBody::Body(*obj));
  }
}

void PhysicsWorld::JoinSharedBody(GameObject& obj) {
  auto& shared = impl_->sharedBodies;
  auto it = std::find_if(shared.begin(), shared.end(),
                         [&](const Impl::SharedBody& b) { return b.parent == obj.ParentHandle(); });
  if (it == shared.end()) {
    b2BodyDef def;
    def.type = b2_staticBody;
    it = shared.insert(shared.end(), {obj.ParentHandle(), impl_->world.CreateBody(&def), 0});
  }
  it->members++;
  ObjectBody::Attach(obj, it->body, true);
}

void PhysicsWorld::CreateOwnBody(GameObject& obj, const RigidBody* rb) {
  b2BodyDef def;
  def.type = !rb ? b2_staticBody
             : rb->type == BodyType::Dynamic ? b2_dynamicBody
             : rb->type == BodyType::Kinematic ? b2_kinematicBody
                                                : b2_staticBody;
  Vec3 p = obj.WorldPosition();
  def.position = b2Vec2(p.x, p.y);
  def.angle = obj.WorldRotation() * kDegToRad;
  if (rb) {
    def.gravityScale = rb->gravityScale;
    def.linearDamping = rb->linearDamping;
    def.angularDamping = rb->angularDamping;
    def.fixedRotation = rb->fixedRotation;
    def.bullet = rb->bullet;
  }
  def.enabled = obj.ActiveInHierarchy();
  def.userData.pointer = uintptr_t(obj.Handle().Pack());
  b2Body* body = impl_->world.CreateBody(&def);
  ObjectBody::Attach(obj, body, false);
  if (def.type == b2_dynamicBody) impl_->dynamicBodies.push_back({body, &obj});
}

void PhysicsWorld::RebuildSharedFixtures(GameObject& obj) {
  // A shared body stays where it is; the object's shapes are rebuilt in place at its
  // new place and size (keeping their contacts), and the body's broad-phase boxes
  // refreshed.
  b2Body* body = BodyOfObject(obj);
  bool resized = ObjectBody::TakeResized(obj);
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
  if (!resized) return;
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

void PhysicsWorld::DestroyBody(GameObject& obj) {
  b2Body* body = BodyOfObject(obj);
  if (!body) return;
  if (ObjectBody::IsShared(obj)) {
    DestroyFixtures(obj);
    ObjectBody::Detach(obj);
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
  ObjectBody::Detach(obj);
  if (body->GetType() == b2_dynamicBody) {
    // Kept in creation order: the write-back relies on it. Looked for from the newest:
    // the bodies that come and go (shots, bees) are mostly young, the balls older.
    auto& driven = impl_->dynamicBodies;
    auto it = std::find_if(driven.rbegin(), driven.rend(), [&](const Impl::DrivenBody& d) { return d.body == body; });
    if (it != driven.rend()) driven.erase(std::next(it).base());
  }
  impl_->ClearResting(body);
  impl_->triggerPairs.ForgetBody(body);
  impl_->world.DestroyBody(body);  // reports EndContact for every touching contact
}

void PhysicsWorld::SetActiveState(GameObject& obj, bool enabled) {
  b2Body* b = BodyOfObject(obj);
  if (!b) return;
  impl_->Place(b);  // an enabled body's boxes are made from its transform
  if (!ObjectBody::IsShared(obj)) {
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
  if (!ObjectBody::Body(obj)) return;
  b2Filter f = FilterFor(*this, obj.Layer());
  for (auto& comp : obj.Components())
    if (auto* col = comp->AsCollider(); col && col->fixture_)
      static_cast<b2Fixture*>(col->fixture_)->SetFilterData(f);
}

}  // namespace sf
