#pragma once
#include <SDL2/SDL.h>

#include "platform/sdl/SdlVideo.h"

namespace sf {

class GlyphAtlas;
class LocalVideoService;

/// Draws the local rewarded video over the whole design screen while it plays: a
/// sponsor card that moves, the seconds left until the reward, a progress bar and the
/// close button.
class OverlayDrawer {
 public:
  OverlayDrawer(SDL_Renderer* renderer, GlyphAtlas& text) : renderer_(renderer), text_(text) {}
  void Draw(const LocalVideoService& video, const Letterbox& box);

 private:
  void Fill(const Letterbox& box, float x, float y, float w, float h, SDL_Color c);
  void Text(const Letterbox& box, const char* utf8, float x, float y, float size, SDL_Color c, bool bold);
  SDL_Renderer* renderer_;
  GlyphAtlas& text_;
};

}  // namespace sf
