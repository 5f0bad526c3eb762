/*
 * Renders text with SDL_ttf on the CPU and blends it into a PixelImage, needing neither window nor
 * renderer. The constructor opens one font at one size; if any step fails it logs why and leaves
 * font_ null, which makes Measure return 0 and Draw do nothing.
 */
#include "platform/sdl/ImageText.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <string>

#include "platform/base/Log.h"

namespace sf {

namespace {

// The fonts of the game's labels.
constexpr const char* kFontFiles[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

}  // namespace

ImageText::ImageText(int pixelSize, bool bold) {
  const char* file = kFontFiles[bold ? 1 : 0];
  if (!std::filesystem::exists(file)) {
    Log::Error(std::string("text: the font ") + file + " is missing (Debian package fonts-dejavu-core); no text drawn");
    return;
  }
  // TTF_Init and TTF_Quit count, so this pairs with any other user of the library.
  if (TTF_Init() != 0) {
    Log::Error(std::string("text: cannot start the font library: ") + TTF_GetError());
    return;
  }
  // Set before the font is opened, so that a failed TTF_OpenFont is still matched by TTF_Quit in
  // the destructor.
  startedLibrary_ = true;
  font_ = TTF_OpenFont(file, pixelSize);
  if (!font_) Log::Error(std::string("text: cannot open ") + file + ": " + TTF_GetError());
}

ImageText::~ImageText() {
  // The font must be closed while the library is still running, hence before TTF_Quit.
  if (font_) TTF_CloseFont(font_);
  if (startedLibrary_) TTF_Quit();
}

int ImageText::Measure(std::string_view utf8) const {
  if (!font_ || utf8.empty()) return 0;
  // A string_view need not end in a null byte, which the library's C interface relies on, so the
  // text is copied.
  std::string text(utf8);
  int w = 0, h = 0;
  return TTF_SizeUTF8(font_, text.c_str(), &w, &h) == 0 ? w : 0;
}

void ImageText::Draw(PixelImage& image, std::string_view utf8, int x, int y, Color color, TextAlign align) const {
  if (!font_ || utf8.empty()) return;
  std::string text(utf8);
  // Rendered in white because only the alpha is read below; the colour comes from the argument.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return;
  // RGBA32 has the bytes in the order R, G, B, A on any machine, so the coverage is byte 3 of each
  // pixel.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return;
  int left = align == TextAlign::Left ? x : align == TextAlign::Center ? x - surface->w / 2 : x - surface->w;
  int top = y - surface->h / 2;
  SDL_LockSurface(surface);
  for (int row = 0; row < surface->h; ++row) {
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels) + size_t(row) * size_t(surface->pitch);
    for (int col = 0; col < surface->w; ++col) {
      uint8_t alpha = pixels[size_t(col) * 4 + 3];
      int px = left + col, py = top + row;
      // Clipping pixel by pixel lets a line hang over any edge of the picture.
      if (alpha == 0 || px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
      image.BlendOver(px, py, color, float(alpha) / 255.0f);
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
}

}  // namespace sf
