#pragma once
#include <SDL2/SDL.h>

#include <string>

#include "platform/base/Math.h"
#include "platform/render/PixelImage.h"

namespace sf {

/// How design units (540 x 960, y down) land on the window's pixels: the design
/// screen is scaled to fit and centred, with bars on the long side.
struct Letterbox {
  float scale = 1;
  Vec2 offset;
  Vec2 output;  ///< the whole output in pixels
  Vec2 ToPixels(Vec2 design) const { return offset + design * scale; }
  Vec2 ToDesign(Vec2 pixels) const { return (pixels - offset) * (1.0f / scale); }
  SDL_Rect ScreenRect() const;
};

/// The window and its renderer. Portrait, resizable, high-DPI aware; vsync where the
/// accelerated renderer offers it, otherwise the software renderer.
class SdlVideo {
 public:
  struct Options {
    std::string title = "Shrinkfall";
    int width = 0;   ///< window size in points; 0 picks a portrait size that fits
    int height = 0;
    bool software = false;
    /// The window's icon, straight RGBA (not owned; none: the desktop's default).
    const PixelImage* icon = nullptr;
  };
  SdlVideo() = default;
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  /// False with `error` set when no window can be opened.
  bool Open(const Options& options, std::string& error);
  SDL_Renderer* Renderer() const { return renderer_; }
  SDL_Window* Window() const { return window_; }
  bool HasVsync() const { return vsync_; }
  const char* RendererName() const;
  /// Recomputed from the output size; call once per frame.
  const Letterbox& UpdateLetterbox();
  const Letterbox& Box() const { return box_; }
  void ToggleFullscreen();
  /// Window points (mouse positions) to output pixels.
  Vec2 PointsToPixels(Vec2 points) const;
  /// The whole output as the last frame drew it.
  PixelImage ReadPixels() const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  Letterbox box_;
};

}  // namespace sf
