/*
 * Climbs from an object's parent to the nearest ancestor whose backdrop child has a sprite and
 * turns that picture's bounds into a world rectangle, or falls back to a square around the object.
 */
#include "weapons/CourseBounds.h"

#include <algorithm>
#include <string_view>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace sf {

namespace {
constexpr std::string_view kBackdrop = "Backdrop";
}  // namespace

CourseBounds CourseBounds::Of(const GameObject& object) {
  for (const GameObject* o = object.Parent(); o; o = o->Parent()) {
    const GameObject* backdrop = o->FindChild(kBackdrop);
    const SpriteRenderer* sprite = backdrop ? backdrop->GetComponent<SpriteRenderer>() : nullptr;
    if (!sprite) continue;
    Bounds2 local = sprite->picture.GetBounds();
    Vec2 a = backdrop->TransformPoint(local.min), b = backdrop->TransformPoint(local.max);
    // A mirrored or half-turned backdrop swaps its corners, so each axis is sorted; Contains needs
    // min not above max.
    Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {lo - Vec2{kMargin, kMargin}, hi + Vec2{kMargin, kMargin}};
  }
  Vec2 at = object.WorldPosition().XY();
  return {at - Vec2{kFallbackReach, kFallbackReach}, at + Vec2{kFallbackReach, kFallbackReach}};
}

}  // namespace sf
