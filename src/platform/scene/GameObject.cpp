/*
 * Keeps an object's transform, active state and parent link in step with the caches derived from
 * them and with the physics bodies. A local transform setter stores its value, drops the cached
 * frames from this object down and marks the subtree's bodies for the physics. World queries use a
 * cached frame, built on demand from the parent's, or walk up the parents when the chain is too
 * deep for one. World setters convert into the parent's space and end in the local setters.
 */
#include "platform/scene/GameObject.h"

#include <cmath>

#include "platform/scene/SceneBodies.h"
#include "platform/scene/SceneContext.h"

namespace sf {

namespace {
// A positive angle turns x towards y: (1, 0) by 90 degrees becomes (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
  // Most objects are not turned: spare the sine and cosine (the result is the same).
  if (degrees == 0) return v;
  float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Engine& GameObject::GetEngine() const { return scene_->GetEngine(); }

void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  if (body_) scene_->Context().Bodies().OnLayerChanged(*this);
}

// The parent's cached flag is taken as correct, so a change has to be worked out from the top
// down. Without force the walk ends where the result stays the same, since nothing beneath can
// differ then.
void GameObject::RefreshActiveInHierarchy(bool force) {
  const GameObject* parent = Parent();
  bool now = active_ && (!parent || parent->activeInHierarchy_);
  if (now == activeInHierarchy_ && !force) return;
  if (now && !activeInHierarchy_) scene_->OnObjectActivated();
  activeInHierarchy_ = now;
  for (ObjectHandle h : children_)
    if (GameObject* c = scene_->GetEvenIfDying(h)) c->RefreshActiveInHierarchy(force);
}

void GameObject::SetActive(bool active) {
  if (active == active_) return;
  bool before = ActiveInHierarchy();
  active_ = active;
  RefreshActiveInHierarchy(false);
  bool after = ActiveInHierarchy();
  // Switching an object under an inactive parent changes active_ but not the effective state, and
  // the bodies are then left alone.
  if (before == after || isTemplate_) return;
  // Bodies of the whole subtree follow the active state (disabling one reports leaves).
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // A child switched off by itself was inactive before and stays so, along with everything under
    // it. This object is exempt, because its own flag is already false when it is being switched
    // off.
    if (o != this && !o->active_) continue;
    if (o->body_) scene_->Context().Bodies().SetActiveState(*o, after);
    for (ObjectHandle h : o->children_)
      if (GameObject* c = scene_->Get(h)) stack.push_back(c);
  }
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (ObjectHandle h : children_)
    if (GameObject* c = scene_->Get(h); c && c->name_ == name) return c;
  return nullptr;
}

// The world pose is read before the link changes and written back through the new parent: an
// object at x = 5 put under an unturned, unscaled parent at x = 2 gets local x = 3. The local
// scale is kept, so the world scale may change. The new parent must not be this object or a
// descendant, or walks up the hierarchy would not end.
void GameObject::SetParent(GameObject* parent) {
  Vec3 world = WorldPosition();
  float rot = WorldRotation();
  if (GameObject* old = Parent()) {
    std::erase(old->children_, handle_);
    if (bodiesBelow_) old->AddBodiesBelow(-bodiesBelow_);
  }
  parent_ = parent ? parent->handle_ : ObjectHandle{};
  DropFrames();
  if (parent) {
    parent->children_.push_back(handle_);
    if (bodiesBelow_) parent->AddBodiesBelow(bodiesBelow_);
  }
  RefreshActiveInHierarchy(false);
  SetWorldPosition(world);
  SetWorldRotation(rot);
}

void GameObject::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  DropFrames();
  MarkTransformChanged(false);
}

void GameObject::SetLocalEuler(Vec3 e) {
  localEuler_ = e;
  DropFrames();
  MarkTransformChanged(false);
}

void GameObject::SetLocalScale(Vec3 s) {
  localScale_ = s;
  DropFrames();
  // The object itself stays in place, but its children's offsets are scaled, so they are marked as
  // moved.
  MarkTransformChanged(true, false);
}

const TransformFrame* GameObject::Frame() const {
  if (frameValid_) return frame_.get();
  const TransformFrame* above = nullptr;
  if (const GameObject* p = Parent()) {
    above = p->Frame();
    if (!above || above->depth == TransformFrame::kMaxDepth) return nullptr;
  }
  if (!frame_) frame_ = std::make_unique<TransformFrame>();
  TransformFrame& f = *frame_;
  int n = above ? above->depth : 0;
  Vec2 position = localPosition_.XY(), scale{localScale_.x, localScale_.y};
  f.depth = n + 1;
  f.up[0] = TransformFrame::MakeLink(position, scale, localEuler_.z);
  f.turns[0] = localEuler_.z;
  // up runs from this object to the root and down from the root to this object, so the parent's
  // links shift by one in up and keep their places in down. With one parent, up holds own, parent
  // and down holds parent, own.
  for (int i = 0; i < n; ++i) {
    f.up[i + 1] = above->up[i];
    f.turns[i + 1] = above->turns[i];
    f.down[i] = above->down[i];
  }
  f.down[n] = TransformFrame::MakeLink(position, scale, -localEuler_.z);
  // WorldZ: its own z added to its parent's world z.
  f.worldZ = above ? localPosition_.z + above->worldZ : localPosition_.z;
  f.Compact();
  frameValid_ = true;
  return &f;
}

void GameObject::DropFramesBelow() {
  frameValid_ = false;
  for (ObjectHandle h : children_)
    if (GameObject* c = scene_->GetEvenIfDying(h)) c->DropFrames();
}

Vec2 GameObject::LossyScale() const {
  Vec2 s{localScale_.x, localScale_.y};
  const GameObject* parent = Parent();
  if (!parent) return s;
  if (const TransformFrame* f = parent->Frame()) return f->MultiplyScales(s);
  for (const GameObject* p = parent; p; p = p->Parent()) {
    s.x *= p->localScale_.x;
    s.y *= p->localScale_.y;
  }
  return s;
}

float GameObject::WorldRotation() const {
  float r = localEuler_.z;
  const GameObject* parent = Parent();
  if (!parent) return r;
  if (const TransformFrame* f = parent->Frame()) return f->AddTurns(r);
  // Angles are added without wrapping: 270 under 180 gives 450.
  for (const GameObject* p = parent; p; p = p->Parent()) r += p->localEuler_.z;
  return r;
}

Vec2 GameObject::TransformPoint(Vec2 local) const {
  if (const TransformFrame* f = Frame()) return f->ToWorld(local);
  const GameObject* o = this;
  Vec2 p = local;
  while (o) {
    // Scale, then turn, then shift at each level: (1, 0) in an object scaled by 2, turned 90
    // degrees and placed at (5, 0) goes to (2, 0), (0, 2) and then (5, 2).
    p = Rotate({p.x * o->localScale_.x, p.y * o->localScale_.y}, o->localEuler_.z) +
        o->localPosition_.XY();
    o = o->Parent();
  }
  return p;
}

Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
  if (const TransformFrame* f = Frame()) return f->ToLocal(world);
  // Undo from the root down: collect the chain first.
  const GameObject* chain[32];
  int n = 0;
  for (const GameObject* o = this; o && n < 32; o = o->Parent()) chain[n++] = o;
  Vec2 p = world;
  for (int i = n - 1; i >= 0; --i) {
    const GameObject* o = chain[i];
    // The steps of TransformPoint in reverse: (5, 2) goes back to (0, 2), (2, 0) and (1, 0).
    p = Rotate(p - o->localPosition_.XY(), -o->localEuler_.z);
    // An axis scaled to 0 has no inverse; it gives 0 instead of an infinity or NaN.
    p.x = o->localScale_.x != 0 ? p.x / o->localScale_.x : 0;
    p.y = o->localScale_.y != 0 ? p.y / o->localScale_.y : 0;
  }
  return p;
}

float GameObject::WorldZ() const {
  if (const TransformFrame* f = Frame()) return f->worldZ;
  // Each level adds its own z to its parent's world z: local.z + (parent.z + (...)),
  // summed from the root down in that nesting. The chain is walked once.
  constexpr int kChain = 32;
  const GameObject* chain[kChain];
  int n = 0;
  const GameObject* o = this;
  for (; o && n < kChain; o = o->Parent()) chain[n++] = o;
  int i = n - 1;
  float z;
  if (o) {
    z = o->WorldZ();  // deeper than the chain holds: the rest first
  } else {
    z = chain[i--]->localPosition_.z;
  }
  for (; i >= 0; --i) z = chain[i]->localPosition_.z + z;
  return z;
}

// An object's own turn and scale do not move its origin, so the parent's frame is the one to use.
// z is only offset, not scaled or turned.
Vec3 GameObject::WorldPosition() const {
  GameObject* p = Parent();
  if (!p) return localPosition_;
  if (const TransformFrame* f = p->Frame()) {
    Vec2 w = f->ToWorld(localPosition_.XY());
    return {w.x, w.y, localPosition_.z + f->worldZ};
  }
  Vec2 w = p->TransformPoint(localPosition_.XY());
  return {w.x, w.y, localPosition_.z + p->WorldZ()};
}

void GameObject::SetWorldPosition(Vec3 world) {
  GameObject* p = Parent();
  if (!p) {
    SetLocalPosition(world);
    return;
  }
  if (const TransformFrame* f = p->Frame()) {
    Vec2 l = f->ToLocal(world.XY());
    SetLocalPosition({l.x, l.y, world.z - f->worldZ});
    return;
  }
  Vec2 l = p->InverseTransformPoint(world.XY());
  SetLocalPosition({l.x, l.y, world.z - p->WorldZ()});
}

void GameObject::WorldPose(Vec3& position, float& rotation) const {
  const GameObject* p = Parent();
  if (!p) {
    position = localPosition_;
    rotation = localEuler_.z;
  } else if (const TransformFrame* f = p->Frame()) {
    Vec2 w = f->ToWorld(localPosition_.XY());
    position = {w.x, w.y, localPosition_.z + f->worldZ};
    rotation = f->AddTurns(localEuler_.z);
  } else {
    position = WorldPosition();
    rotation = WorldRotation();
  }
}

void GameObject::SetWorldRotation(float degrees) {
  GameObject* p = Parent();
  float parentRot = p ? p->WorldRotation() : 0;
  // 90 degrees in the world under a parent at 30 is stored as 60.
  SetLocalEuler({localEuler_.x, localEuler_.y, degrees - parentRot});
}

void GameObject::AddBodiesBelow(int delta) {
  for (GameObject* o = this; o; o = o->Parent()) o->bodiesBelow_ += delta;
}

void GameObject::MarkTransformChanged(bool scaleChanged, bool moved) {
  if (isTemplate_ || bodiesBelow_ == 0) return;
  // Walk the subtree: a moved parent moves its children's bodies too.
  if (body_) {
    if (scaleChanged) scaleDirty_ = true;
    if (moved) poseDirty_ = true;
    scene_->Context().Bodies().MarkDirty(*this);
  }
  for (ObjectHandle h : children_)
    if (GameObject* c = scene_->Get(h)) c->MarkTransformChanged(scaleChanged, true);
}

// Owner and life record are set before OnComponentAdded, which may call Created() straight away.
// The returned reference survives growth of the vector, because the component itself does not
// move.
Component& GameObject::AddComponent(std::unique_ptr<Component> c) {
  Component& ref = *c;
  c->owner_ = this;
  c->life_ = std::make_shared<ComponentLife>();
  components_.push_back(std::move(c));
  if (!alive_) {
    // Freed with the object at the sweep; it must never be called.
    ref.life_->alive = false;
    return ref;
  }
  callbackMask_ |= ref.Callbacks();
  scene_->OnComponentAdded(*this, ref);
  return ref;
}

}  // namespace sf
