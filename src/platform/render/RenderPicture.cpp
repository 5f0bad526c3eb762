/*
 * Reads a live camera picture's settings, offering the current colour, radius and interval as
 * defaults, and reports a negative radius or an interval outside 1 to 600.
 */
#include "platform/render/RenderPicture.h"

#include "platform/scene/FieldReader.h"

namespace sf {

void RenderPicture::Load(FieldReader& f) {
  f.Ref("camera", camera);
  color = f.GetColor("color", color);
  cornerRadius = f.Float("cornerRadius", cornerRadius);
  if (cornerRadius < 0) f.Fail("cornerRadius", "cannot be negative");
  refreshEvery = f.Int("refreshEvery", refreshEvery);
  if (refreshEvery < 1 || refreshEvery > 600) f.Fail("refreshEvery", "goes from 1 to 600 frames");
}

}  // namespace sf
