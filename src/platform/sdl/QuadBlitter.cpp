#include "platform/sdl/QuadBlitter.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/TextureStore.h"

namespace sf {

PackedImage PackedImage::From(const PixelImage& image) {
  PackedImage p;
  p.width = image.width, p.height = image.height;
  p.argb.resize(size_t(image.width) * size_t(image.height));
  for (size_t i = 0; i < p.argb.size(); ++i) {
    const uint8_t* c = &image.rgba[i * 4];
    // The bytes R, G, B, A become one word with alpha on top: {255, 128, 0, 64} packs to
    // 0x40FF8000.
    p.argb[i] = Uint32(c[3]) << 24 | Uint32(c[0]) << 16 | Uint32(c[1]) << 8 | Uint32(c[2]);
  }
  return p;
}

bool QuadBlitter::EnsureScratch() {
  // Made on first use. After a failure scratch_ stays null, so the next call tries again.
  if (!scratch_) {
    scratch_ = store_.Create(PixelImage(kScratchSize, kScratchSize));
    if (!scratch_) return false;
    SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
  }
  return true;
}

Uint32* QuadBlitter::Canvas(int w, int h) {
  if (w <= 0 || h <= 0 || w > kScratchSize || h > kScratchSize || !EnsureScratch()) return nullptr;
  canvasW_ = w, canvasH_ = h;
  // Zero is fully transparent, so pixels the caller leaves alone do not show. The returned pointer
  // holds until the next Canvas or Draw call resizes the buffer.
  pixels_.assign(size_t(w) * size_t(h), 0);
  return pixels_.data();
}

void QuadBlitter::CopyCanvas(int x, int y) {
  SDL_Rect from{0, 0, canvasW_, canvasH_};
  SDL_UpdateTexture(scratch_, &from, pixels_.data(), canvasW_ * 4);
  CopyScratch({x, y, canvasW_, canvasH_});
}

void QuadBlitter::CopyScratch(const SDL_Rect& to) {
  SDL_SetTextureColorMod(scratch_, 255, 255, 255);
  SDL_SetTextureAlphaMod(scratch_, 255);
  if (hidden_.empty()) {
    SDL_Rect from{0, 0, to.w, to.h};
    SDL_RenderCopy(renderer_, scratch_, &from, &to);
  } else {
    around_.Copy(renderer_, scratch_, to, hidden_);
  }
}

QuadBlitter::~QuadBlitter() {
  // The renderer frees its textures when it is destroyed, so the blitter has to go first.
  if (scratch_) SDL_DestroyTexture(scratch_);
}

namespace {

/// The texel at (x, y), clamped to the image's edge.
inline Uint32 At(const PackedImage& img, int x, int y) {
  x = std::clamp(x, 0, img.width - 1), y = std::clamp(y, 0, img.height - 1);
  return img.argb[size_t(y) * size_t(img.width) + size_t(x)];
}

/// Bilinear sample at texel position (u, v), texel centres at half units.
Uint32 Smooth(const PackedImage& img, float u, float v) {
  // The half shift puts whole numbers on texel centres: u = 2.5 gives x = 2 with weight 0, purely
  // texel 2, while u = 3.0 gives x = 2 with weight 0.5, an even mix of texels 2 and 3.
  float fu = u - 0.5f, fv = v - 0.5f;
  int x = int(std::floor(fu)), y = int(std::floor(fv));
  float ax = fu - float(x), ay = fv - float(y);
  Uint32 t00 = At(img, x, y), t10 = At(img, x + 1, y), t01 = At(img, x, y + 1), t11 = At(img, x + 1, y + 1);
  Uint32 out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    float c00 = float(t00 >> shift & 255), c10 = float(t10 >> shift & 255);
    float c01 = float(t01 >> shift & 255), c11 = float(t11 >> shift & 255);
    float top = c00 + (c10 - c00) * ax, bottom = c01 + (c11 - c01) * ax;
    out |= Uint32(std::lround(top + (bottom - top) * ay)) << shift;
  }
  return out;
}

}  // namespace

bool QuadBlitter::Draw(const PackedImage& image, SDL_FPoint origin, SDL_FPoint across, SDL_FPoint down,
                       SDL_Color tint, bool smooth) {
  if (image.width <= 0 || image.height <= 0) return true;
  float det = across.x * down.y - across.y * down.x;
  if (std::abs(det) < 1e-6f) return true;  // edge-on: covers no pixel centre
  float minX = origin.x, maxX = origin.x, minY = origin.y, maxY = origin.y;
  for (SDL_FPoint p : {SDL_FPoint{origin.x + across.x, origin.y + across.y},
                       SDL_FPoint{origin.x + down.x, origin.y + down.y},
                       SDL_FPoint{origin.x + across.x + down.x, origin.y + across.y + down.y}}) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  int x0 = int(std::floor(minX)), y0 = int(std::floor(minY));
  int bw = int(std::ceil(maxX)) - x0, bh = int(std::ceil(maxY)) - y0;
  if (bw <= 0 || bh <= 0) return true;
  if (bw > kScratchSize || bh > kScratchSize) return false;
  if (!EnsureScratch()) return false;
  // The inverse of [across down], scaled to texels: pixel offset -> texel position.
  const float W = float(image.width), H = float(image.height);
  const float iux = down.y / det * W, iuy = -down.x / det * W;
  const float ivx = -across.y / det * H, ivy = across.x / det * H;
  const uint32_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
  const bool plain = (tr & tg & tb & ta) == 255;
  const Uint32* src = image.argb.data();
  const size_t stride = size_t(image.width);
  // Texel positions in 16.16 fixed point: one add a pixel, and the bounds test is
  // one unsigned compare a coordinate.
  constexpr float kOne = 65536.0f;
  const uint32_t limitU = uint32_t(image.width) << 16, limitV = uint32_t(image.height) << 16;
  const int32_t du = int32_t(std::lround(iux * kOne)), dv = int32_t(std::lround(ivx * kOne));
  pixels_.assign(size_t(bw) * size_t(bh), 0);
  // One loop for each way of sampling, so the pixel loop holds no choice.
  auto fill = [&]<bool kSmooth, bool kPlain>() {
    for (int py = 0; py < bh; ++py) {
      float dy = float(y0 + py) + 0.5f - origin.y;
      Uint32* row = pixels_.data() + size_t(py) * size_t(bw);
      float dx = float(x0) + 0.5f - origin.x;
      float u0 = dx * iux + dy * iuy, v0 = dx * ivx + dy * ivy;
      // Only the run of the row that falls inside the image (a pixel of margin on
      // each side; the exact run is found below, in whole steps).
      float lo = 0, hi = float(bw);
      auto clip = [&](float a, float d, float len) {
        if (std::abs(d) < 1e-9f) {
          if (a < 0 || a >= len) hi = lo;
          return;
        }
        float t0 = -a / d, t1 = (len - a) / d;
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0 - 1), hi = std::min(hi, t1 + 1);
      };
      clip(u0, iux, W);
      clip(v0, ivx, H);
      if (hi <= lo) continue;
      int first = std::max(0, int(lo)), last = std::min(bw, int(std::ceil(hi)));
      // Floor, not truncation, so texel -0.3 stays outside.
      int32_t u = int32_t(std::floor((u0 + float(first) * iux) * kOne));
      int32_t v = int32_t(std::floor((v0 + float(first) * ivx) * kOne));
      // The texel position moves by whole fixed-point steps, so the pixels whose texel
      // lies inside the image make one run: its ends are found here (a pixel or two in
      // from the margin) rather than tested at every pixel.
      auto inside = [&](int k) {
        int64_t uk = int64_t(u) + int64_t(k) * du, vk = int64_t(v) + int64_t(k) * dv;
        return uk >= 0 && uk < int64_t(limitU) && vk >= 0 && vk < int64_t(limitV);
      };
      int from = 0, to = last - first;
      while (from < to && !inside(from)) from++;
      while (to > from && !inside(to - 1)) to--;
      if (to <= from) continue;
      u += int32_t(int64_t(from) * du), v += int32_t(int64_t(from) * dv);
      for (int px = first + from; px < first + to; ++px, u += du, v += dv) {
        Uint32 t = kSmooth ? Smooth(image, float(u) / kOne, float(v) / kOne)
                           : src[size_t(uint32_t(v) >> 16) * stride + (uint32_t(u) >> 16)];
        if constexpr (kPlain) {
          row[px] = t;
        } else {
          uint32_t a = (t >> 24) * ta / 255;
          if (a == 0) continue;
          row[px] = a << 24 | ((t >> 16 & 255) * tr / 255) << 16 | ((t >> 8 & 255) * tg / 255) << 8 |
                    ((t & 255) * tb / 255);
        }
      }
    }
  };
  if (smooth) {
    plain ? fill.template operator()<true, true>() : fill.template operator()<true, false>();
  } else {
    plain ? fill.template operator()<false, true>() : fill.template operator()<false, false>();
  }
  SDL_Rect from{0, 0, bw, bh};
  SDL_UpdateTexture(scratch_, &from, pixels_.data(), bw * 4);
  CopyScratch({x0, y0, bw, bh});
  return true;
}

}  // namespace sf
