#pragma once
#include <SDL2/SDL.h>

#include <span>
#include <vector>

#include "platform/render/PixelImage.h"
#include "platform/sdl/CopyAround.h"

namespace sf {

class TextureStore;

/// An image as packed ARGB words (straight alpha), the layout the blitter samples.
struct PackedImage {
  int width = 0, height = 0;
  std::vector<Uint32> argb;
  static PackedImage From(const PixelImage& image);
};

/// Draws an image turned and scaled onto any parallelogram of pixels by sampling it
/// here, the nearest texel at each pixel centre as SDL's triangle filler does, with
/// the tint multiplied in (or between the four nearest for an upright stretch, as
/// SDL's linear stretch does), into a scratch texture that is then copied 1:1. The
/// software renderer's triangle filler spends far more per pixel and per call (it
/// goes through a temporary surface for every triangle); a 1:1 blended copy is its
/// fastest path.
class QuadBlitter {
 public:
  /// Images whose drawn box exceeds this many pixels a side are left to the caller.
  static constexpr int kScratchSize = 256;

  QuadBlitter(SDL_Renderer* renderer, TextureStore& store) : renderer_(renderer), store_(store) {}
  ~QuadBlitter();
  QuadBlitter(const QuadBlitter&) = delete;
  QuadBlitter& operator=(const QuadBlitter&) = delete;

  /// Draws `image` with its top left corner at `origin` and its full
  /// width and height along the pixel vectors `across` and `down`, each channel
  /// multiplied by `tint`. False, having drawn nothing, when the drawn box is larger
  /// than the scratch or the scratch cannot be made. `smooth` samples between the
  /// four nearest texels, as SDL's linear stretch of an upright copy does.
  bool Draw(const PackedImage& image, SDL_FPoint origin, SDL_FPoint across, SDL_FPoint down, SDL_Color tint,
            bool smooth = false);

  /// A cleared w x h canvas of packed ARGB (straight alpha) to compose into, then
  /// CopyCanvas() draws it 1:1 at (x, y). Null when larger than the scratch.
  Uint32* Canvas(int w, int h);
  void CopyCanvas(int x, int y);
  /// Pixels of the render target that are drawn over opaque later: copies leave them
  /// out until this is set again (empty: none).
  void SetHidden(std::span<const SDL_Rect> hidden) { hidden_ = hidden; }

 private:
  SDL_Renderer* renderer_;
  TextureStore& store_;
  SDL_Texture* scratch_ = nullptr;
  bool EnsureScratch();
  /// Copies the scratch's top left `size` 1:1 to `to`, leaving out what is hidden.
  void CopyScratch(const SDL_Rect& to);
  std::span<const SDL_Rect> hidden_;
  CopyAround around_;

  std::vector<Uint32> pixels_;
  int canvasW_ = 0, canvasH_ = 0;
};

}  // namespace sf
