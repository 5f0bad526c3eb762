// One fixed step of the world, phase by phase: movers that stopped, bodies following
// their moved objects, the own circle triggers, Box2D's step, dynamic bodies driving
// their objects, and the collision stays.
#include <algorithm>

#include "platform/physics/ColliderShapes.h"
#include "platform/physics/PhysicsInternal.h"

namespace sf {

namespace {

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

}  // namespace

void PhysicsWorld::Step(float dt) {
  CreatePendingBodies();
  StopIdleMovers();
  FollowMovedObjects(dt);
  CollideTriggerPairs();
  impl_->listener.stepping = true;
  impl_->world.Step(dt, 8, 3);
  impl_->listener.stepping = false;
  WriteBackDynamicBodies();
  RecordStays();
}

void PhysicsWorld::StopIdleMovers() {
  // Kinematic bodies that moved last step and did not move again stop.
  Scene& scene = context_.GetScene();
  for (ObjectHandle h : impl_->movedKinematic)
    if (GameObject* o = scene.Get(h); o && ObjectBody::Body(*o) && !ObjectBody::IsDirty(*o)) {
      b2Body* b = BodyOfObject(*o);
      b->SetLinearVelocity(b2Vec2(0, 0));
      b->SetAngularVelocity(0);
      impl_->ClearResting(b);
    }
  impl_->movedKinematic.clear();
}

void PhysicsWorld::FollowMovedObjects(float dt) {
  Scene& scene = context_.GetScene();
  for (ObjectHandle h : impl_->dirty) {
    GameObject* o = scene.Get(h);
    if (!o) continue;
    ObjectBody::ClearDirty(*o);
    bool moved = ObjectBody::TakeMoved(*o);
    b2Body* b = BodyOfObject(*o);
    if (!b) continue;
    if (ObjectBody::IsShared(*o)) {
      RebuildSharedFixtures(*o);
      continue;
    }
    if (ObjectBody::TakeResized(*o)) ResizeBody(*o, b);
    // A dynamic body that was only resized stays where Box2D has it: its object's place,
    // worked back out of its parent's frame, may differ from it in the last bit.
    if (moved || b->GetType() != b2_dynamicBody) FollowObject(*o, h, b, dt);
  }
  impl_->dirty.clear();
}

void PhysicsWorld::ResizeBody(GameObject& o, b2Body* b) {
  impl_->Place(b);
  Vec2 scale = o.LossyScale();
  b2Fixture* first = b->GetFixtureList();
  if (first && !first->GetNext() && first->GetType() == b2Shape::e_circle &&
      ColliderOf(first)->Shape() == ColliderShape::Circle) {
    // A ball: its one circle is rewritten where it lies.
    BuildCircle(static_cast<const CircleCollider&>(*ColliderOf(first)), scale,
                *static_cast<b2CircleShape*>(first->GetShape()));
  } else {
    for (b2Fixture* f = first; f; f = f->GetNext()) {
      ShapeStorage s;
      BuildShape(*ColliderOf(f), scale, s);
      ResizeFixture(f, s);
    }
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

void PhysicsWorld::FollowObject(GameObject& o, ObjectHandle h, b2Body* b, float dt) {
  Vec3 p;
  float degrees;
  o.WorldPose(p, degrees);
  b2Vec2 target(p.x, p.y);
  float angle = degrees * kDegToRad;
  if (b->GetType() == b2_kinematicBody && !b->GetContactList()) {
    // Nothing is near enough to be pushed (Box2D keeps a contact from the moment
    // the boxes around two bodies meet, before they touch): the obstacle goes straight
    // to its place and sleeps, so Box2D spends no island and no solve on it. Its
    // RigidBody still tells the speed it moves at.
    b2Vec2 from = impl_->PositionOf(b);
    impl_->SetResting(b, {b2Vec2((target.x - from.x) / dt, (target.y - from.y) / dt),
                          ShortestTurn(angle, impl_->AngleOf(b)) / dt});
    bool wasAsleep = !b->IsAwake();
    b->SetAwake(false);
    // Placed only when its broad-phase boxes would change; else when something reads it.
    if (!impl_->LeaveUnplaced(b, wasAsleep, target, angle)) b->SetTransform(target, angle);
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

void PhysicsWorld::CollideTriggerPairs() {
  CircleTriggerPairs& pairs = impl_->triggerPairs;
  // Box2D finds the pairs made by what moved since its last step, then updates its
  // contacts from these positions: the trigger pairs take the same turn just before.
  // Finding them here leaves nothing for Box2D's own call to do, so its contacts come
  // out as they would.
  auto& contacts = const_cast<b2ContactManager&>(impl_->world.GetContactManager());
  // Box2D's own look at the start of its step would come just after this one and find
  // nothing left; it is done here even without triggers, since a mover left unplaced
  // did not tell Box2D to look.
  if (impl_->newPairs) contacts.FindNewContacts();
  impl_->newPairs = false;
  if (pairs.PairCount() > 0) pairs.Collide(contacts.m_broadPhase);
}

void PhysicsWorld::WriteBackDynamicBodies() {
  // Dynamic bodies drive their objects. Many share a parent (a level's balls): its
  // inverse transform is worked out once per step.
  std::vector<ParentFrame>& frames = impl_->parentFrames;
  std::vector<Impl::FrameOfParent>& frameOf = impl_->frameOfParent;
  uint32_t pass = ++impl_->writeBackPass;
  frames.clear();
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
    Vec2 local = V2(b->GetPosition());
    float parentRot = 0;
    if (GameObject* parent = o->Parent()) {
      if (parent != lastParent) {
        uint32_t slot = parent->Handle().index;
        if (slot >= frameOf.size()) frameOf.resize(slot + 1);
        if (frameOf[slot].pass != pass) {
          frameOf[slot] = {pass, uint32_t(frames.size())};
          frames.emplace_back(*parent);
        }
        lastFrame = frameOf[slot].frame;
        lastParent = parent;
      }
      const ParentFrame* frame = &frames[lastFrame];
      local = frame->ToLocal(local);
      parentRot = frame->rotation;
    }
    ObjectBody::SetPoseFromBody(*o, local, b->GetAngle() * kRadToDeg - parentRot);
  }
}

void PhysicsWorld::RecordStays() {
  // Stays go into the buffer behind the enters Box2D recorded during this step, so a
  // contact that began in this step reports its enter first. Only the contacts of the
  // bodies whose objects hear stays can give one: their edge lists are walked, not
  // every contact of the world, each body once, newest contact first.
  if (impl_->stayObjects.empty()) return;
  Scene& scene = context_.GetScene();
  std::vector<b2Body*>& bodies = impl_->stayBodies;
  bodies.clear();
  std::erase_if(impl_->stayObjects, [&](ObjectHandle h) {
    GameObject* o = scene.Get(h);
    if (!o) return true;
    b2Body* b = BodyOfObject(*o);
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

}  // namespace sf
