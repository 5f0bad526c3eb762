#pragma once
#include "platform/render/LineRenderer.h"
#include "platform/render/Picture.h"
#include "platform/render/PixelImage.h"

namespace sf {

/// Paints a picture, antialiased, into a new image of (width + 2) x (height + 2)
/// pixels: the picture's bounds fill the inner width x height and one clear pixel
/// frames them, so edges are never cut. The picture is stretched to fit, but corner
/// radii and outlines keep their proportions (they follow the smaller stretch), so a
/// rounded button stays round at its corners whatever its shape.
PixelImage RasterizePicture(const Picture& picture, int width, int height);

/// A round dot fading from opaque white in the middle to clear at the rim.
PixelImage SoftDotImage(int size);

/// The texture of a line sheet: cells side by side, white with alpha; u runs along
/// the line, v across it.
PixelImage LineSheetImage(LineSheet sheet, int cellWidth, int height);

}  // namespace sf
