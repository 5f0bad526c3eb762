#pragma once
#include <SDL2/SDL.h>

#include <span>
#include <vector>

#include "platform/render/PixelImage.h"

namespace sf {

/// The largest rectangle about the image's centre whose pixels are all fully clear
/// (the inside of an outline-only box), in image pixels; empty when the centre is not
/// clear or the rectangle is too small to be worth skipping. Blending a clear pixel
/// changes nothing, so a copy may leave that rectangle out.
SDL_Rect ClearInside(const PixelImage& image);

/// Copies a texture 1:1 (unscaled) while leaving out "holes": destination rectangles
/// whose pixels the copy need not touch, because they are clear in the texture or an
/// opaque copy drawn later overwrites them. The rest is drawn in a few rectangular
/// pieces; each pixel blends exactly as it would in one whole copy, so the picture
/// is the same while the software renderer blends fewer pixels.
class CopyAround {
 public:
  /// Holes smaller than this many pixels are drawn over: a piece more costs more.
  static constexpr int kSmallestHole = 1024;

  void Copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& dst, std::span<const SDL_Rect> holes);

 private:
  std::vector<SDL_Rect> pieces_, next_;
};

}  // namespace sf
