#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"

namespace sf {

class FieldReader;

enum class SpriteShape { Circle, Box, RoundedBox, Polygon };

/// One shape of a picture, in the picture's local units (centred on the origin).
/// The outline is drawn inside the shape's edge, so it never grows the picture.
struct PicturePart {
  SpriteShape shape = SpriteShape::Circle;
  Vec2 size{1, 1};  ///< width and height; a polygon takes its extent from `points`
  Vec2 offset;
  float rotation = 0;  ///< degrees, counter-clockwise
  float cornerRadius = 0.1f;
  std::vector<Vec2> points;
  Color color = Color::White();
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;
  bool operator==(const PicturePart&) const = default;
};

/// Local-space axis-aligned bounds.
struct Bounds2 {
  Vec2 min, max;
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
};

/// A picture drawn from shapes described in data, painted back to front. Pictures are
/// values: assigning one to a sprite or an image copies it.
struct Picture {
  std::vector<PicturePart> parts;

  bool Empty() const { return parts.empty(); }
  /// Bounds of every part (unit square around the origin when empty).
  Bounds2 GetBounds() const;
  /// Content hash for texture caches: equal pictures hash equal.
  uint64_t Hash() const;
  /// A picture whose only part is unrotated and centred looks the same however its
  /// sprite turns, so drawing may skip the rotation.
  bool IsRotationInvariant() const;
  bool operator==(const Picture&) const = default;

  static Picture Single(PicturePart part) { return Picture{{std::move(part)}}; }
};

/// Reads one part's fields (shape, size, offset, rotation, cornerRadius, points, color,
/// outlineColor, outlineWidth) from `f`; unknown fields are left for the caller's Finish.
PicturePart ReadPicturePart(FieldReader& f, PicturePart defaults = {});
/// A picture field: one part object or a list of part objects.
Picture ReadPicture(FieldReader& f, std::string_view key);
Picture ReadPicture(FieldReader& f, std::string_view key, Picture fallback);
/// A list of pictures (each a shape or a list of shapes), as a kind-by-kind icon list.
std::vector<Picture> ReadPictures(FieldReader& f, std::string_view key);

}  // namespace sf
