#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/base/Math.h"

namespace sf {

/// A live picture of the world in a UI box: what `camera` sees, rendered into a
/// texture (the level buttons show their levels this way). The camera keeps its own
/// position and size; its viewport takes the box's proportions. A camera named here
/// never draws the screen.
class RenderPicture : public ComponentBase<RenderPicture> {
 public:
  static constexpr std::string_view kTypeName = "RenderPicture";
  ObjectHandle camera;
  Color color = Color::White();
  float cornerRadius = 10;  ///< design units; the picture is cut to a rounded box
  /// Redraw every this many frames (1: every frame); thumbnails stay live at a
  /// fraction of the cost.
  int refreshEvery = 1;
  void Load(FieldReader& f) override;
};

}  // namespace sf
