/*
 * Opens the game's window with a renderer and keeps the mapping from the design screen to output
 * pixels. Open creates the window, then an accelerated renderer with vsync, or a software one if
 * that fails or is asked for. UpdateLetterbox stores the current output size, scale and offset in
 * box_. PointsToPixels and ReadPixels work from that stored copy, so it has to be refreshed after
 * a resize before they are used.
 */
#include "platform/sdl/SdlVideo.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiRect.h"

namespace sf {

// Rounds both corners and subtracts, so the rectangle ends on the pixel where ToPixels puts the
// far corner.
SDL_Rect Letterbox::ScreenRect() const {
  Vec2 lo = ToPixels({0, 0}), hi = ToPixels(kDesignSize);
  int x0 = int(std::lround(lo.x)), y0 = int(std::lround(lo.y));
  return SDL_Rect{x0, y0, int(std::lround(hi.x)) - x0, int(std::lround(hi.y)) - y0};
}

SdlVideo::~SdlVideo() {
  // The renderer draws into the window, so it goes first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool SdlVideo::Open(const Options& o, std::string& error) {
  int w = o.width, h = o.height;
  if (w <= 0 || h <= 0) {
    // 9:16 at most 85% of the display's height, so the whole phone fits on a desktop.
    SDL_Rect usable{0, 0, 1080, 1920};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 540, 960};
    // With 1080 usable points of height this gives 918, and a width of 516 after the integer
    // division.
    h = std::clamp(int(usable.h * 0.85f), 480, 960);
    w = h * 9 / 16;
  }
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 180, 320);
  if (o.icon && o.icon->width > 0 && o.icon->height > 0) {
    // SDL copies the pixels: the surface only borrows them for the call.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(o.icon->rgba.data()), o.icon->width,
                                                           o.icon->height, 32, o.icon->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    }
  }
  if (!o.software) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                    SDL_RENDERER_TARGETTEXTURE);
    vsync_ = renderer_ != nullptr;
  }
  if (!renderer_) {
    // Draw straight into the window's surface: otherwise SDL wraps the surface in a
    // GL texture, loading the GL stack only to show a software picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!renderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  UpdateLetterbox();
  return true;
}

const char* SdlVideo::RendererName() const {
  SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
  return info.name;
}

const Letterbox& SdlVideo::UpdateLetterbox() {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  // A zero output size would make the scale 0, and ToDesign divides by it.
  ow = std::max(ow, 1), oh = std::max(oh, 1);
  box_.output = {float(ow), float(oh)};
  // The tighter axis decides: a 1920 x 1080 output gives min(3.56, 1.125) = 1.125, so the screen
  // is 607.5 pixels wide and starts at x = 656, floored from 656.25.
  box_.scale = std::min(float(ow) / kDesignSize.x, float(oh) / kDesignSize.y);
  box_.offset = {std::floor((float(ow) - kDesignSize.x * box_.scale) * 0.5f),
                 std::floor((float(oh) - kDesignSize.y * box_.scale) * 0.5f)};
  return box_;
}

void SdlVideo::ToggleFullscreen() {
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Vec2 SdlVideo::PointsToPixels(Vec2 p) const {
  int ww = 1, wh = 1;
  // On a high-DPI display a window 540 points wide may have 1080 output pixels, which doubles x.
  SDL_GetWindowSize(window_, &ww, &wh);
  return {p.x * box_.output.x / float(std::max(ww, 1)), p.y * box_.output.y / float(std::max(wh, 1))};
}

PixelImage SdlVideo::ReadPixels() const {
  PixelImage img(int(box_.output.x), int(box_.output.y));
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4) != 0)
    return PixelImage();
  // The screen is opaque; some renderers leave alpha undefined.
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

}  // namespace sf
