/*
 * Works out the box that an object's text covers on the design screen, and the size it is drawn
 * at. Labels and captions with a UI box are aligned inside that box; other labels are first
 * projected through the camera, scaled, fitted, floored and turned. Both paths share one alignment
 * step, which trims the line's full height to the band its glyphs cover.
 */
#include "platform/TextBounds.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TextMetrics.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace sf {

namespace {

/// The ink band of a line whose top edge is at `top`.
UiBox Band(float left, float top, float width, float size) {
  // Screen y grows downwards, so the gap between ascent and capital height is added to reach the
  // capitals' top.
  float inkTop = top + (TextMetrics::kAscent - TextMetrics::kCapHeight) * size;
  return {{left, inkTop}, {width, (TextMetrics::kCapHeight + TextMetrics::kDescent) * size}};
}

TextBounds InBox(const std::string& text, float size, bool bold, TextAlign align, TextVerticalAlign vertical,
                 const UiBox& box) {
  float width = TextMetrics::Width(text, size, bold);
  float height = TextMetrics::LineHeight(size);
  Vec2 c = box.Center();
  float left = align == TextAlign::Left ? box.min.x : align == TextAlign::Right ? box.Max().x - width : c.x - width / 2;
  float top = vertical == TextVerticalAlign::Top      ? box.min.y
              : vertical == TextVerticalAlign::Bottom ? box.Max().y - height
                                                      : c.y - height / 2;
  return {Band(left, top, width, size), size};
}

TextBounds OnWorldObject(const TextLabel& label, const GameObject& o, const Camera& camera, float pixelsPerUnit) {
  Vec2 scale = o.LossyScale();
  float unitsPerPixel = camera.UnitsPerPixel();
  float size = label.fontSize * std::abs(scale.y) / unitsPerPixel;
  if (label.fitWidth > 0) {
    float width = TextMetrics::Width(label.text, size, label.bold);
    float room = label.fitWidth * std::abs(scale.x) / unitsPerPixel;
    // Fit to the width first: room 80 for a width of 100 scales the size by 0.8. The floor below
    // comes after, so text held at it may be wider than its room.
    if (width > room && width > 0) size *= room / width;
  }
  // The floor is in window pixels: 12 at 0.5 pixels per unit becomes 24 design units. The lower
  // bound on the scale avoids a division by zero.
  size = std::max(size, label.minPixelSize / std::max(pixelsPerUnit, 1e-3f));
  Vec2 at = camera.WorldToScreen(o.WorldPosition().XY());
  // A box of no size makes alignment relative to the point itself: left-aligned text starts there,
  // right-aligned text ends there.
  TextBounds upright = InBox(label.text, size, label.bold, label.align, label.verticalAlign, {at, {0, 0}});
  // Turned with its object: the upright box around the turned band.
  float turn = o.WorldRotation() * kDegToRad;
  if (turn == 0) return upright;
  const float cosine = std::cos(turn), sine = std::sin(turn);
  float cs = std::abs(cosine), sn = std::abs(sine);
  Vec2 half = upright.rect.size * 0.5f;
  Vec2 offset = upright.rect.Center() - at;
  // With y downwards, a positive turn is counterclockwise on screen: at 90 degrees the offset (10,
  // 0) becomes (0, -10).
  Vec2 turnedOffset{offset.x * cosine + offset.y * sine, -offset.x * sine + offset.y * cosine};
  // The upright box around a turned one: at 90 degrees half extents (30, 10) become (10, 30).
  Vec2 turnedHalf{half.x * cs + half.y * sn, half.x * sn + half.y * cs};
  Vec2 centre = at + turnedOffset;
  return {{centre - turnedHalf, turnedHalf * 2.0f}, size};
}

}  // namespace

std::optional<TextBounds> TextBounds::OfWorldLabel(const TextLabel& label, const GameObject& o,
                                                   const Camera& mainCamera, float pixelsPerUnit) {
  if (!label.visible || label.text.empty()) return std::nullopt;
  return OnWorldObject(label, o, mainCamera, pixelsPerUnit);
}

std::optional<TextBounds> TextBounds::Of(const GameObject& o, const Camera* mainCamera, float pixelsPerUnit) {
  const auto* label = o.GetComponent<TextLabel>();
  // A hidden or empty label draws nothing wherever it is: known before its box is
  // worked out (a climb through every parent), as most of a pool of figures is empty.
  if (label && (!label->visible || label->text.empty())) return std::nullopt;
  std::optional<UiBox> box = UiRect::BoxOf(o);
  if (label) {
    if (box) {
      // Shrunk to the box's width as the drawer shrinks it.
      float size = label->fontSize;
      float width = TextMetrics::Width(label->text, size, label->bold);
      // A 125 wide line in a 100 wide box takes size 40 down to 32.
      if (width > box->size.x && width > 0) size *= box->size.x / width;
      return InBox(label->text, size, label->bold, label->align, label->verticalAlign, *box);
    }
    if (!mainCamera) return std::nullopt;
    return OnWorldObject(*label, o, *mainCamera, pixelsPerUnit);
  }
  // Reached only without a label, so a label takes precedence over a caption.
  const auto* button = o.GetComponent<Button>();
  if (!button || button->caption.empty() || !box) return std::nullopt;
  return InBox(button->caption, button->captionSize, button->captionBold, TextAlign::Center,
               TextVerticalAlign::Middle, *box);
}

}  // namespace sf
