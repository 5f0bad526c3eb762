#pragma once
#include <string_view>

#include "platform/base/Math.h"
#include "platform/render/Picture.h"
#include "platform/scene/Component.h"

namespace sf {

/// A picture drawn from shapes described in data, tinted by `color`. Its size is in
/// the object's local units, so it follows the object's scale and rotation.
///
/// Data: either "picture" (a shape or a list of shapes) or the fields of one shape
/// inline ("shape", "size", "cornerRadius", "points", "outlineColor", "outlineWidth").
class SpriteRenderer : public ComponentBase<SpriteRenderer> {
 public:
  static constexpr std::string_view kTypeName = "SpriteRenderer";
  Picture picture = Picture::Single({});
  Color color = Color::White();  ///< multiplies every colour of the picture
  int sortingOrder = 0;          ///< higher draws later, on top; ties keep scene order
  bool visible = true;
  /// The smallest the picture's larger side is drawn, in window pixels, however small
  /// its object gets (a shrunk ball stays in sight); it grows about its centre. Drawing
  /// only: colliders keep their size. 0: no floor.
  float minPixelSize = 0;
  /// How much larger than its object's scale the picture is drawn when `sizePx`, its
  /// larger side in window pixels at that scale, falls under the floor.
  float FloorGrowth(float sizePx) const {
    return minPixelSize > 0 && sizePx > 0 && sizePx < minPixelSize ? minPixelSize / sizePx : 1;
  }
  void SetPicture(const Picture& p) { picture = p; }
  void Load(FieldReader& f) override;
};

}  // namespace sf
