#include "platform/render/SpriteRenderer.h"

#include "platform/scene/FieldReader.h"

namespace sf {

void SpriteRenderer::Load(FieldReader& f) {
  if (f.Has("picture")) {
    picture = ReadPicture(f, "picture");
    color = f.GetColor("color", color);
    if (f.Has("shape") || f.Has("size")) f.Fail("picture", "give either a picture or one inline shape, not both");
  } else {
    PicturePart part;
    // The inline form keeps its colour as the tint, so recolouring a sprite in code
    // (`color = ...`) changes the whole shape as data authors expect.
    Color tint = f.GetColor("color", Color::White());
    part = ReadPicturePart(f, part);
    part.color = Color::White();
    picture = Picture::Single(part);
    color = tint;
  }
  sortingOrder = f.Int("sortingOrder", sortingOrder);
  visible = f.Bool("visible", visible);
  minPixelSize = f.FloatIn("minPixelSize", minPixelSize, 0, 200);
}

}  // namespace sf
