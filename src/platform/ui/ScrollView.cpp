/*
 * Turns drags and flings into one clamped offset and moves the content object by it. Drag and
 * ScrollTo go through SetOffset, which limits the offset to MaxOffset and has Apply place the
 * content. Drag also records a speed, which Update spends once Release has ended the drag.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/SceneContext.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiRect.h"

namespace sf {

namespace {
float Along(ScrollAxis a, Vec2 v) { return a == ScrollAxis::Horizontal ? v.x : v.y; }
}  // namespace

void ScrollView::Load(FieldReader& f) {
  axis = f.Enum("axis", ScrollAxis::Horizontal,
                {{"horizontal", ScrollAxis::Horizontal}, {"vertical", ScrollAxis::Vertical}});
  f.Ref("content", content);
  dragThreshold = f.Float("dragThreshold", dragThreshold);
  deceleration = f.Float("deceleration", deceleration);
  if (deceleration < 0 || deceleration > 1) f.Fail("deceleration", "goes from 0 to 1");
}

void ScrollView::Start() { Apply(); }

// Undoes the scroll before comparing far edges: with a view from 0 to 300 and a row now ending at
// 450 at offset 50, the result is 450 + 50 - 300 = 200. Inactive children do not count.
float ScrollView::MaxOffset() const {
  GameObject* c = GetScene().Get(content);
  auto view = UiRect::BoxOf(Object());
  if (!c || !view) return 0;
  // Measure with the current offset undone, so the extent does not depend on it.
  float lo = 1e30f, hi = -1e30f;
  for (ObjectHandle h : c->Children()) {
    GameObject* child = GetScene().Get(h);
    if (!child || !child->ActiveSelf()) continue;
    auto b = UiRect::BoxOf(*child);
    if (!b) continue;
    lo = std::min(lo, Along(axis, b->min));
    hi = std::max(hi, Along(axis, b->Max()));
  }
  if (lo > hi) return 0;
  float viewLo = Along(axis, view->min), viewLen = Along(axis, view->size);
  float shift = offset_;  // children boxes already include -offset_
  lo += shift, hi += shift;
  (void)lo;
  return std::max(0.0f, hi - viewLo - viewLen);
}

void ScrollView::SetOffset(float offset) {
  offset_ = std::clamp(offset, 0.0f, MaxOffset());
  Apply();
}

void ScrollView::ScrollTo(ObjectHandle h) {
  GameObject* child = GetScene().Get(h);
  auto view = UiRect::BoxOf(Object());
  if (!child || !view) return;
  auto b = UiRect::BoxOf(*child);
  if (!b) return;
  // Both boxes are as currently scrolled, so the difference is added to the present offset.
  float delta = Along(axis, b->Center()) - Along(axis, view->Center());
  SetOffset(offset_ + delta);
}

void ScrollView::Apply() {
  GameObject* c = GetScene().Get(content);
  if (!c) return;
  Vec3 p = c->LocalPosition();
  // Taken once, before the first shift; read later, the position would already contain an offset
  // and the shifts would add up.
  if (!baseKnown_) {
    baseContent_ = axis == ScrollAxis::Horizontal ? p.x : p.y;
    baseKnown_ = true;
  }
  if (axis == ScrollAxis::Horizontal) p.x = baseContent_ - offset_;
  else p.y = baseContent_ - offset_;
  c->SetLocalPosition(p);
}

void ScrollView::Drag(Vec2 delta, float seconds) {
  dragging_ = true;
  float d = -Along(axis, delta);
  float before = offset_;
  SetOffset(offset_ + d);
  // Measured from the clamped offset, so dragging against an end leaves no fling.
  if (seconds > 0) velocity_ = (offset_ - before) / seconds;
}

void ScrollView::Release() { dragging_ = false; }

void ScrollView::Update(float) {
  // Scrolling answers the finger, so it runs on real time even while game time stands.
  float dt = GetScene().Context().Time().unscaledDeltaTime;
  if (dragging_ || velocity_ == 0 || dt <= 0) return;
  float before = offset_;
  SetOffset(offset_ + velocity_ * dt);
  // Raising to dt makes the slowdown independent of frame rate: at 0.05, a speed of 400 is 20
  // after one second.
  velocity_ *= std::pow(deceleration, dt);
  // An unchanged offset means the fling has hit an end.
  if (std::abs(velocity_) < 5 || offset_ == before) velocity_ = 0;
}

}  // namespace sf
