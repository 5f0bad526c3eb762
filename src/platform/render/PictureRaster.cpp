/*
 * Turns shapes into antialiased pixels and also computes the dot and line textures from formulas.
 * RasterizePicture scales each part to pixels and paints the parts in list order, so later ones
 * cover earlier ones. For every pixel near a part, PaintPart asks Distance for a signed distance,
 * negative inside the shape, and converts it to the coverage that is blended into the image.
 * Shapes work with y up while image rows run down, and PaintPart does the flip.
 */
#include "platform/render/PictureRaster.h"

#include <algorithm>
#include <cmath>

namespace sf {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Vec2 Rotate(Vec2 p, float degrees) {
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// h holds the half sides and r the corner radius. For h = (2, 1) and r = 0, the point (3, 0) gives
// 1 and the centre gives -1, the distance to the nearest side.
float SdBox(Vec2 p, Vec2 h, float r) {
  float qx = std::abs(p.x) - h.x + r, qy = std::abs(p.y) - h.y + r;
  float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float SdEllipse(Vec2 p, Vec2 r) {
  // A flat ellipse would divide by zero; the huge distance means it covers no pixel.
  if (r.x <= 0 || r.y <= 0) return 1e9f;
  // Scaled-circle distance: exact for circles, close enough at the edge of ellipses.
  float k = std::sqrt((p.x / r.x) * (p.x / r.x) + (p.y / r.y) * (p.y / r.y));
  return (k - 1) * std::min(r.x, r.y);
}

// Keeps the smallest squared distance to any edge and flips the sign at each edge crossed by a
// horizontal ray, so an odd number of crossings means inside. The list must not be empty, as v[0]
// is read at once.
float SdPolygon(Vec2 p, const std::vector<Vec2>& v) {
  float d = (p - v[0]).LengthSquared();
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    Vec2 e = v[j] - v[i], w = p - v[i];
    // Clamping t keeps the nearest point on the segment, and the tiny minimum avoids a division by
    // zero when neighbouring points coincide.
    float t = std::clamp((w.x * e.x + w.y * e.y) / std::max(e.LengthSquared(), 1e-12f), 0.0f, 1.0f);
    Vec2 b = w - e * t;
    d = std::min(d, b.LengthSquared());
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

/// The part with sizes in pixels (y up, origin at the image's picture centre).
PicturePart ToPixels(const PicturePart& part, Vec2 scale) {
  PicturePart p = part;
  // Lengths without a direction follow the smaller stretch: a unit picture drawn at 200 x 50 turns
  // a radius of 0.1 into 5 pixels on both axes.
  float uniform = std::min(scale.x, scale.y);
  p.size = {part.size.x * scale.x, part.size.y * scale.y};
  p.offset = {part.offset.x * scale.x, part.offset.y * scale.y};
  for (Vec2& q : p.points) q = {q.x * scale.x, q.y * scale.y};
  p.cornerRadius = part.cornerRadius * uniform;
  p.outlineWidth = part.outlineWidth * uniform;
  return p;
}

float Distance(const PicturePart& p, Vec2 q) {
  // Undoes the part's offset and then its rotation on the sample point, so the shape formulas can
  // assume an upright shape centred on the origin.
  q = Rotate(q - p.offset, -p.rotation);
  Vec2 h = p.size * 0.5f;
  switch (p.shape) {
    case SpriteShape::Circle: return SdEllipse(q, h);
    case SpriteShape::Box: return SdBox(q, h, 0);
    // The radius is capped at half the shorter side: a 100 x 20 box asking for 30 gets 10 and ends
    // in half circles.
    case SpriteShape::RoundedBox: return SdBox(q, h, std::min(p.cornerRadius, std::min(h.x, h.y)));
    case SpriteShape::Polygon: return SdPolygon(q, p.points);
  }
  return 1e9f;
}

void PaintPart(const PicturePart& part, Vec2 center, PixelImage& img) {
  Picture single = Picture::Single(part);
  Bounds2 b = single.GetBounds();
  // The extra pixel on each side leaves room for the soft edge. The top row comes from b.max.y
  // because y is flipped.
  int x0 = std::max(0, int(std::floor(center.x + b.min.x - 1)));
  int x1 = std::min(img.width - 1, int(std::ceil(center.x + b.max.x + 1)));
  int y0 = std::max(0, int(std::floor(center.y - b.max.y - 1)));
  int y1 = std::min(img.height - 1, int(std::ceil(center.y - b.min.y + 1)));
  bool outline = part.outlineWidth > 0 && part.outlineColor.a > 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      Vec2 q{float(x) + 0.5f - center.x, center.y - (float(y) + 0.5f)};
      float d = Distance(part, q);
      // Coverage ramps over one pixel around the edge: a distance of -0.5 gives 1, 0 gives 0.5 and
      // 0.5 gives 0.
      float cover = Clamp01(0.5f - d);
      if (cover <= 0) continue;
      if (outline) {
        // The ring alone carries the outline, so a clear fill leaves the middle clear.
        float inner = Clamp01(0.5f - (d + part.outlineWidth));
        // With a 3 pixel outline, a pixel 1 inside the edge has inner 0 and is all outline, while
        // one 5 inside has inner 1 and is all fill.
        img.BlendOver(x, y, part.outlineColor, cover - inner);
        img.BlendOver(x, y, part.color, inner);
      } else {
        img.BlendOver(x, y, part.color, cover);
      }
    }
  }
}

}  // namespace

PixelImage RasterizePicture(const Picture& picture, int width, int height) {
  width = std::max(width, 1), height = std::max(height, 1);
  PixelImage img(width + 2, height + 2);
  Bounds2 b = picture.GetBounds();
  Vec2 size = b.Size();
  // A side without extent keeps scale 1 to avoid dividing by zero. A centred unit square at 100 x
  // 50 gets scale (100, 50) and its origin at (51, 26), the 1 being the clear frame.
  Vec2 scale{size.x > 0 ? float(width) / size.x : 1, size.y > 0 ? float(height) / size.y : 1};
  // Where the picture's origin lands, in pixels from the image's top left.
  Vec2 origin{1 - b.min.x * scale.x, 1 + b.max.y * scale.y};
  for (const PicturePart& part : picture.parts) PaintPart(ToPixels(part, scale), origin, img);
  return img;
}

PixelImage SoftDotImage(int size) {
  PixelImage img(size, size);
  float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
      float d = std::sqrt(dx * dx + dy * dy);
      // The distance is 1 at the rim and larger in the corners, where the clamp leaves alpha 0.
      float a = Clamp01(1 - d);
      a = a * a * (3 - 2 * a);  // smooth falloff
      uint8_t* p = img.At(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = uint8_t(std::lround(a * 255));
    }
  return img;
}

PixelImage LineSheetImage(LineSheet sheet, int cellWidth, int height) {
  int cells = LineSheetCells(sheet);
  PixelImage img(cellWidth * cells, height);
  for (int c = 0; c < cells; ++c) {
    for (int x = 0; x < cellWidth; ++x) {
      // u restarts in each cell. Bolt cells hold 7, 10, 13 and 16 whole waves, so each ends at the
      // brightness it began with, and the flicker factor stays between 0.5 and 1.
      float u = (x + 0.5f) / float(cellWidth);
      // Each bolt cell flickers along its length in its own rhythm.
      float flicker = sheet == LineSheet::Bolt
                          ? 0.75f + 0.25f * std::sin(u * (7 + 3 * c) * 6.2831853f + float(c) * 1.7f)
                          : 1.0f;
      for (int y = 0; y < height; ++y) {
        float v = std::abs((y + 0.5f) / float(height) * 2 - 1);  // 0 centre, 1 edge
        // The core fades out at v = 0.28 and the wider glow takes over: at v = 0.5 only the glow
        // is left, an alpha of about 0.13 before flicker.
        float core = Clamp01(1 - v / 0.28f);
        float glow = std::pow(Clamp01(1 - v), 2.2f) * 0.6f;
        float a = sheet == LineSheet::None ? 1.0f : Clamp01(std::max(core, glow) * flicker);
        uint8_t* p = img.At(c * cellWidth + x, y);
        p[0] = p[1] = p[2] = 255;
        p[3] = uint8_t(std::lround(a * 255));
      }
    }
  }
  return img;
}

}  // namespace sf
