// A copy that leaves out holes must draw every other pixel exactly as one whole copy
// does (no pixel blended twice, none forgotten) and never touch a hole; the clear
// inside found in a picture must be clear through and through.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <vector>

#include "platform/render/PictureRaster.h"
#include "platform/sdl/CopyAround.h"
#include "platform/sdl/TextureStore.h"

using namespace sf;

namespace {

constexpr int kW = 120, kH = 90;
constexpr Uint32 kMarker = 0xff123456;

/// A software renderer on a surface of its own, filled with a pattern to blend over.
struct Canvas {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, kTextureFormat);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  Canvas() {
    auto* px = static_cast<Uint32*>(surface->pixels);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) px[y * kW + x] = 0xff000000u | Uint32(x * 2) << 16 | Uint32(y * 2) << 8 | 0x40;
  }
  ~Canvas() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  Uint32 At(int x, int y) const { return static_cast<const Uint32*>(surface->pixels)[y * kW + x]; }
};

/// A half-transparent texture of varying colour: blending it twice would show.
SDL_Texture* Translucent(SDL_Renderer* r, int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(r, kTextureFormat, SDL_TEXTUREACCESS_STATIC, w, h);
  std::vector<Uint32> px(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[size_t(y * w + x)] = Uint32(60 + (x + y) % 120) << 24 | Uint32(x * 3) << 16 | 0xa0 << 8 | Uint32(y * 2);
  SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

bool Inside(const SDL_Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

TEST(CopyAround, DrawsAllButTheHolesExactlyAsOneCopy) {
  const SDL_Rect dst{10, 5, 100, 80};
  struct Case {
    const char* name;
    std::vector<SDL_Rect> holes;
    bool skipped;  // whether the holes are big enough to be left out
  };
  const Case cases[] = {
      {"none", {}, false},
      {"middle", {{40, 30, 40, 30}}, true},
      {"over the edge", {{0, 0, 50, 40}}, true},
      {"overlapping pair", {{30, 20, 40, 40}, {50, 40, 50, 40}}, true},
      {"outside", {{0, 0, 9, 200}}, true},
      {"too small", {{50, 50, 10, 10}}, false},
      {"covering all", {{0, 0, kW, kH}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas whole, cut;
    SDL_Texture* a = Translucent(whole.renderer, dst.w, dst.h);
    SDL_Texture* b = Translucent(cut.renderer, dst.w, dst.h);
    SDL_RenderCopy(whole.renderer, a, nullptr, &dst);
    SDL_RenderFlush(whole.renderer);
    // Hole pixels are marked first: a piece drawn over one would change its marker.
    for (const SDL_Rect& h : c.holes)
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          if (Inside(h, x, y)) static_cast<Uint32*>(cut.surface->pixels)[y * kW + x] = kMarker;
    CopyAround().Copy(cut.renderer, b, dst, c.holes);
    SDL_RenderFlush(cut.renderer);
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        bool inHole = false;
        for (const SDL_Rect& h : c.holes) inHole = inHole || Inside(h, x, y);
        Uint32 want = inHole && c.skipped ? kMarker : whole.At(x, y);
        if (inHole && !c.skipped) continue;  // drawn over a marker: differs by design
        wrong += cut.At(x, y) != want;
      }
    EXPECT_EQ(wrong, 0);
    SDL_DestroyTexture(a);
    SDL_DestroyTexture(b);
  }
}

TEST(CopyAround, ClearInsideIsClearAndOnlyInHollowPictures) {
  PicturePart ring;
  ring.shape = SpriteShape::RoundedBox;
  ring.size = {66, 120};
  ring.cornerRadius = 10;
  ring.color = {0, 0, 0, 0};
  ring.outlineColor = {1, 1, 1, 0.35f};
  ring.outlineWidth = 1.5f;
  PicturePart filled = ring;
  filled.color = {0.2f, 0.3f, 0.4f, 1};
  PicturePart smallRing = ring;
  smallRing.size = {20, 20};
  struct Case {
    const char* name;
    PicturePart part;
    int w, h;
    bool hollow;
  };
  const Case cases[] = {
      {"outlined frame", ring, 66, 120, true},
      {"filled box", filled, 66, 120, false},
      {"frame too small to matter", smallRing, 20, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PixelImage img = RasterizePicture(Picture::Single(c.part), c.w, c.h);
    SDL_Rect r = ClearInside(img);
    ASSERT_EQ(r.w > 0, c.hollow);
    if (!c.hollow) continue;
    // Most of the inside is left out, and every pixel left out is clear.
    EXPECT_GT(r.w * r.h, c.w * c.h / 2);
    int opaque = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) opaque += img.At(x, y)[3] != 0;
    EXPECT_EQ(opaque, 0);
  }
}

}  // namespace
