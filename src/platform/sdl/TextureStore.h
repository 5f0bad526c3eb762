#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <unordered_map>

#include "platform/render/LineRenderer.h"
#include "platform/render/Picture.h"
#include "platform/render/PixelImage.h"
#include "platform/sdl/QuadBlitter.h"

namespace sf {

/// The pixel layout of every texture: the window's own, for which the software
/// renderer has its fast blending blitters (images are converted on upload).
inline constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

/// A cached picture texture: the picture's content fills `content` pixels inside a
/// texture one pixel larger on every side.
struct PictureTexture {
  SDL_Texture* texture = nullptr;
  int contentW = 0, contentH = 0;
  /// The texture's pixels (straight RGBA), for drawing it turned without triangles;
  /// kept as long as the texture.
  const PackedImage* image = nullptr;
  /// A rectangle of the texture whose pixels are all clear (see ClearInside), which a
  /// 1:1 copy may leave out; empty for most pictures. Set for tinted pictures.
  SDL_Rect clear{};
};

/// Every texture the drawing code uses, made once and kept: pictures at a few sizes
/// each (sizes are rounded up to steps, then drawn scaled), the particle dot and the
/// line sheets. Counts each texture it creates, so a steady frame can be checked to
/// create none.
class TextureStore {
 public:
  explicit TextureStore(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  /// The picture drawn at about `w` x `h` pixels (never smaller).
  PictureTexture Picture(const sf::Picture& picture, float w, float h);
  /// The picture at exactly `w` x `h` pixels with `tint` baked in (each channel
  /// rounded to one of 32 steps), to be copied 1:1 and unmodulated: the software
  /// renderer then blits it straight, with no scaling and no colour modulation.
  PictureTexture TintedPicture(const sf::Picture& picture, int w, int h, Color tint);
  SDL_Texture* Dot();
  SDL_Texture* Sheet(LineSheet sheet);
  /// A render target of exactly w x h, kept under `key` until its size changes.
  SDL_Texture* Target(uint64_t key, int w, int h);

  /// Makes a static texture from an image and counts it.
  SDL_Texture* Create(const PixelImage& image);
  SDL_Texture* CreateTarget(int w, int h);
  uint64_t Created() const { return created_; }
  /// Call once per frame: forgets pictures unused for a long while when there are many.
  void EndFrame();
  size_t PictureCount() const { return pictures_.size(); }

 private:
  struct Key {
    uint64_t hash;
    int w, h;
    uint32_t tint = 0;  // 0: none (drawn scaled and modulated)
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return size_t(k.hash ^ (uint64_t(k.w) << 40) ^ (uint64_t(k.h) << 20) ^ (uint64_t(k.tint) * 0x9e3779b97f4a7c15ull));
    }
  };
  struct Entry {
    PictureTexture tex;
    uint64_t lastUsed = 0;
    PackedImage image{};
  };
  struct TargetEntry {
    SDL_Texture* texture;
    int w, h;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<Key, Entry, KeyHash> pictures_;
  std::unordered_map<uint64_t, TargetEntry> targets_;
  SDL_Texture* dot_ = nullptr;
  SDL_Texture* sheets_[3] = {nullptr, nullptr, nullptr};
  uint64_t created_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace sf
