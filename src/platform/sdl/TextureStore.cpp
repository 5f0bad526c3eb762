/*
 * Rasterizes pictures on the CPU, uploads them as textures and keeps them under a key of picture
 * hash, size and tint, so a repeated request costs only a lookup. Each lookup stamps its entry
 * with the frame number, which EndFrame advances and uses to drop old entries once there are many.
 * The store owns the textures it caches; callers hold plain pointers that stay good only until the
 * entry is evicted, resized or the store destroyed.
 */
#include "platform/sdl/TextureStore.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/PictureRaster.h"
#include "platform/sdl/CopyAround.h"

namespace sf {

namespace {

/// Rounds a pixel size up to a step that grows with the size, so a shrinking ball
/// passes through a handful of textures rather than one per frame.
int SizeStep(float v) {
  // For example 17.2 becomes 18, takes step 4 and gives 20; 300 takes step 32 and gives 320. Sizes
  // over 2048 are cut to 2048 and are then drawn enlarged.
  int n = std::max(2, int(std::ceil(v)));
  int step = n <= 16 ? 2 : n <= 64 ? 4 : n <= 256 ? 8 : 32;
  return std::min(2048, (n + step - 1) / step * step);
}

}  // namespace

TextureStore::~TextureStore() {
  for (auto& [k, e] : pictures_) SDL_DestroyTexture(e.tex.texture);
  for (auto& [k, t] : targets_) SDL_DestroyTexture(t.texture);
  if (dot_) SDL_DestroyTexture(dot_);
  for (SDL_Texture* s : sheets_)
    if (s) SDL_DestroyTexture(s);
}

// Returns null, and counts nothing, when SDL cannot make the texture. Rows are tightly packed at
// four bytes a pixel in both layouts.
SDL_Texture* TextureStore::Create(const PixelImage& img) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
  if (!t) return nullptr;
  created_++;
  std::vector<uint8_t> pixels(img.rgba.size());
  SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4, kTextureFormat,
                    pixels.data(), img.width * 4);
  SDL_UpdateTexture(t, nullptr, pixels.data(), img.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

SDL_Texture* TextureStore::CreateTarget(int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) return nullptr;
  created_++;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

PictureTexture TextureStore::Picture(const sf::Picture& picture, float w, float h) {
  Key key{picture.Hash(), SizeStep(w), SizeStep(h)};
  auto it = pictures_.find(key);
  if (it == pictures_.end()) {
    PixelImage img = RasterizePicture(picture, key.w, key.h);
    Entry e{.tex = {Create(img), key.w, key.h}, .lastUsed = frame_};
    it = pictures_.emplace(key, std::move(e)).first;
    // Filled in after the insertion, because tex.image must point at the image inside the map's
    // own entry. An unordered_map does not move its entries when it grows, so the pointer holds
    // until the entry is erased.
    it->second.image = PackedImage::From(img);
    it->second.tex.image = &it->second.image;
  }
  it->second.lastUsed = frame_;
  return it->second.tex;
}

PictureTexture TextureStore::TintedPicture(const sf::Picture& picture, int w, int h, Color tint) {
  // Maps 0 to 1 onto 0 to 31, so nearly equal tints share a texture: 0.5 gives 15.5, rounded to
  // 16.
  auto step = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 31)); };
  uint32_t q[4] = {step(tint.r), step(tint.g), step(tint.b), step(tint.a)};
  // Five bits per channel, with the top bit always set, so even an all-zero tint differs from the
  // 0 that marks an untinted picture.
  Key key{picture.Hash(), std::clamp(w, 1, 2048), std::clamp(h, 1, 2048),
          0x80000000u | q[0] << 15 | q[1] << 10 | q[2] << 5 | q[3]};
  auto it = pictures_.find(key);
  if (it == pictures_.end()) {
    PixelImage img = RasterizePicture(picture, key.w, key.h);
    // Multiplied as SDL's colour and alpha modulation would: channel * tint / 255.
    uint32_t k[4];
    // Takes the step back to 0 to 255 with rounding: 16 gives 132, and 31 gives 255, which leaves
    // the channel unchanged.
    for (int c = 0; c < 4; ++c) k[c] = (q[c] * 255 + 15) / 31;
    for (size_t i = 0; i < img.rgba.size(); i += 4)
      for (int c = 0; c < 4; ++c) img.rgba[i + size_t(c)] = uint8_t(img.rgba[i + size_t(c)] * k[c] / 255);
    Entry e{.tex = {Create(img), key.w, key.h}, .lastUsed = frame_};
    e.tex.clear = ClearInside(img);
    it = pictures_.emplace(key, e).first;
  }
  it->second.lastUsed = frame_;
  return it->second.tex;
}

SDL_Texture* TextureStore::Dot() {
  if (!dot_) dot_ = Create(SoftDotImage(32));
  return dot_;
}

SDL_Texture* TextureStore::Sheet(LineSheet sheet) {
  // A reference to the slot, so the assignment below fills the cache.
  SDL_Texture*& t = sheets_[int(sheet)];
  if (!t) t = Create(LineSheetImage(sheet, 64, 32));
  return t;
}

// Asking for another size under the same key destroys the old texture, so a pointer from an
// earlier call must not be used after that. The new texture's contents are undefined until drawn.
// Null is not stored, so a failed creation is tried again next time.
SDL_Texture* TextureStore::Target(uint64_t key, int w, int h) {
  auto it = targets_.find(key);
  if (it != targets_.end() && it->second.w == w && it->second.h == h) return it->second.texture;
  if (it != targets_.end()) {
    SDL_DestroyTexture(it->second.texture);
    targets_.erase(it);
  }
  SDL_Texture* t = CreateTarget(w, h);
  if (t) targets_[key] = {t, w, h};
  return t;
}

void TextureStore::EndFrame() {
  frame_++;
  // Under 2000 pictures nothing is dropped. From there on, those unused for more than 600 frames
  // go, about ten seconds at 60 frames a second. Render targets are not part of this.
  if (pictures_.size() < 2000) return;
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (frame_ - it->second.lastUsed > 600) {
      SDL_DestroyTexture(it->second.tex.texture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sf
