/*
 * Works out where a UI object's box lies on the design screen and whether the object takes
 * touches. BoxOf and ParentBox call each other up the parents until one is outside the UI, then
 * LayoutIn places each box inside the one above it. Nothing is cached, so a call sees the current
 * positions.
 */
#include "platform/ui/UiRect.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"

namespace sf {

UiBox UiBox::Intersect(const UiBox& o) const {
  Vec2 lo{std::max(min.x, o.min.x), std::max(min.y, o.min.y)};
  Vec2 hi{std::min(Max().x, o.Max().x), std::min(Max().y, o.Max().y)};
  // Boxes that do not meet give a side of 0, not a negative one: 0 to 10 against 20 to 30 yields
  // 10 - 20, raised to 0.
  return {lo, {std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)}};
}

void UiRect::Load(FieldReader& f) {
  stretch = f.Bool("stretch", stretch);
  margin = f.Float("margin", margin);
  // A stretched box takes its size from the parent, so only then is there a fallback; stretch must
  // be read first.
  size = stretch ? f.GetVec2("size", size) : f.GetVec2("size");
  if (size.x < 0 || size.y < 0) f.Fail("size", "sides cannot be negative");
  anchor = f.GetVec2("anchor", anchor);
  pivot = f.GetVec2("pivot", pivot);
  // Left unset when the data is silent, so that TakesTouches can tell this from false.
  if (f.Has("blocksTouches")) blocksTouches = f.Bool("blocksTouches");
}

namespace {

std::optional<UiBox> ParentBox(const GameObject& obj) {
  // A plain object between UI parts passes the box above it through; outside the UI
  // the whole design screen is the box.
  if (const GameObject* p = obj.Parent())
    if (auto b = UiRect::BoxOf(*p)) return b;
  return UiBox{{0, 0}, kDesignSize};
}

}  // namespace

std::optional<UiBox> UiRect::BoxOf(const GameObject& obj) {
  if (!IsInUi(obj)) return std::nullopt;
  return LayoutIn(obj, *ParentBox(obj));
}

UiBox UiRect::LayoutIn(const GameObject& obj, const UiBox& parent) {
  Vec3 lp = obj.LocalPosition();
  Vec2 offset{lp.x, lp.y};
  const auto* r = obj.GetComponent<UiRect>();
  if (!r) return UiBox{parent.min + offset, parent.size};
  if (r->stretch) {
    Vec2 m{r->margin, r->margin};
    // Scale, anchor and pivot play no part here. A parent 200 wide with a margin of 10 gives 180.
    return UiBox{parent.min + m + offset,
                 {std::max(0.0f, parent.size.x - 2 * r->margin), std::max(0.0f, parent.size.y - 2 * r->margin)}};
  }
  Vec3 s = obj.LocalScale();
  Vec2 size{r->size.x * s.x, r->size.y * s.y};
  Vec2 anchorPoint{parent.min.x + r->anchor.x * parent.size.x, parent.min.y + r->anchor.y * parent.size.y};
  Vec2 pivotPoint = anchorPoint + offset;
  // In a parent 540 wide from 0, anchor 0.5, no offset, width 100 and pivot 0.5 put the left edge
  // at 270 - 50 = 220.
  return UiBox{{pivotPoint.x - r->pivot.x * size.x, pivotPoint.y - r->pivot.y * size.y}, size};
}

bool UiRect::IsInUi(const GameObject& obj) {
  for (const GameObject* o = &obj; o; o = o->Parent())
    if (o->GetComponent<UiRect>()) return true;
  return false;
}

bool UiRect::TakesTouches(const GameObject& obj) {
  // An explicit setting wins over the components, so even a button can let touches through.
  if (const auto* r = obj.GetComponent<UiRect>(); r && r->blocksTouches) return *r->blocksTouches;
  if (obj.GetComponent<Button>() || obj.GetComponent<ScrollView>()) return true;
  if (const auto* p = obj.GetComponent<Panel>()) return p->blocksTouches;
  return false;
}

}  // namespace sf
