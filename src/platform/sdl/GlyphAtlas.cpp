/*
 * Draws text labels through SDL from glyphs that SDL_ttf rasterises on first use into one atlas
 * per weight and pixel size. Upright text up to the largest listed size uses a face of its own
 * rounded size and is copied glyph by glyph, composed with its shadow on a canvas, or drawn as a
 * baked outlined image. Turned or larger text takes a listed size and scales a whole-line image.
 * Line images live in one string-keyed cache stamped with the frame counter, which EndFrame
 * advances and uses to evict stale entries. The decoded text sits in a shared buffer that Measure,
 * Draw and LineOf each overwrite.
 */
#include "platform/sdl/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/base/Log.h"
#include "platform/sdl/TextureStore.h"
#include "platform/sdl/WorldDrawer.h"

namespace sf {

namespace {

// Indexed by weight: 0 is regular, 1 is bold. The constructor wants both present before any text
// is drawn.
constexpr const char* kFontFiles[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
// Must stay ascending: FaceFor takes the first size that is large enough, and the last entry is
// both its fallback and the upper limit for Draw's exact-size path.
constexpr int kSizes[] = {8, 10, 12, 14, 16, 18, 20, 22, 24, 28, 32, 36, 40, 48, 56, 64, 80, 96, 128};
constexpr int kAtlasSize = 1024;

// Turns UTF-8 into code points, replacing what `out` held. A byte that cannot start a sequence, or
// a sequence cut off by the end of the text, yields U+FFFD and skips a single byte, so decoding
// picks up again at the next one.
void Decode(std::string_view s, std::vector<uint32_t>& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte such as 0xA9 matches no case and gives 0.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + size_t(n) > s.size()) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    // The mask drops the length bits: for C3 A9, 0xC3 & 0x1f is 3, then 3 << 6 | 0x29 makes 0xE9.
    uint32_t cp = n == 1 ? c : c & (0x7f >> n);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3f);
    out.push_back(cp);
    i += size_t(n);
  }
}

}  // namespace

// Any failure returns before ready_ is set, and Measure and Draw then give up at once, so a
// missing font costs the labels but does not stop the program.
GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, TextureStore& store)
    : renderer_(renderer), store_(store), quads_(renderer, store) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("text: cannot start the font library: ") + TTF_GetError());
    return;
  }
  for (const char* f : kFontFiles) {
    if (!std::filesystem::exists(f)) {
      Log::Error(std::string("text: the font ") + f + " is missing (Debian package fonts-dejavu-core); labels stay blank");
      return;
    }
  }
  ready_ = true;
}

// Must run while the renderer still exists, because SDL frees a renderer's textures along with it.
GlyphAtlas::~GlyphAtlas() {
  for (auto& list : faces_)
    for (auto& f : list) {
      if (f->font) TTF_CloseFont(f->font);
      if (f->surface) SDL_FreeSurface(f->surface);
      // Made through the store (to be counted) but owned here.
      if (f->texture) SDL_DestroyTexture(f->texture);
    }
  for (auto& [key, line] : lines_)
    if (line.texture) SDL_DestroyTexture(line.texture);
  // Comes after the loop above, since fonts have to be closed before the library shuts down.
  if (TTF_WasInit()) TTF_Quit();
}

// Picks the smallest listed size not below the request, so glyphs are normally shrunk rather than
// enlarged, and hands back the remaining factor: 30 gives the 32 face at 0.9375. Past the list the
// largest face is stretched: 200 gives 128 at 1.5625.
GlyphAtlas::Face* GlyphAtlas::FaceFor(float pixelSize, bool bold, float& scale) {
  int want = kSizes[std::size(kSizes) - 1];
  for (int s : kSizes)
    if (float(s) >= pixelSize) {
      want = s;
      break;
    }
  scale = pixelSize / float(want);
  return FaceOfSize(want, bold);
}

// Finds or opens a face of exactly this size, which need not be a listed one. A face that fails to
// open is kept in the list too, so the error is logged once and later calls return null without
// touching the file again.
GlyphAtlas::Face* GlyphAtlas::FaceOfSize(int want, bool bold) {
  auto& list = faces_[bold ? 1 : 0];
  for (auto& f : list)
    if (f->size == want) return f->font ? f.get() : nullptr;
  auto face = std::make_unique<Face>();
  face->size = want;
  // Room for a few hundred glyphs of the size.
  face->atlasSize = want <= 16 ? 256 : want <= 40 ? 512 : kAtlasSize;
  face->font = TTF_OpenFont(kFontFiles[bold ? 1 : 0], want);
  if (face->font) {
    TTF_SetFontHinting(face->font, TTF_HINTING_LIGHT);
    face->ascent = TTF_FontAscent(face->font);
    face->height = TTF_FontHeight(face->font);
    // The surface keeps the glyph pixels readable in memory for LineOf, while the texture serves
    // EmitUpright's copies. GlyphOf has to write both.
    face->surface = SDL_CreateRGBSurfaceWithFormat(0, face->atlasSize, face->atlasSize, 32, kTextureFormat);
    SDL_FillRect(face->surface, nullptr, SDL_MapRGBA(face->surface->format, 255, 255, 255, 0));
    face->texture = store_.Create(PixelImage(face->atlasSize, face->atlasSize));
  } else {
    Log::Error(std::string("text: cannot open the font: ") + TTF_GetError());
  }
  list.push_back(std::move(face));
  return list.back()->font ? list.back().get() : nullptr;
}

// Returns the cached glyph, rasterising it on first request. The result is never null, but its
// rect may be empty when there is nothing to draw.
const GlyphAtlas::Glyph* GlyphAtlas::GlyphOf(Face& face, uint32_t cp) {
  Glyph* g = cp < 256 ? &face.latin[cp] : &face.others[cp];
  if (g->present) return g;
  // Marked before the work is done, so a glyph that fails below is not tried again on each later
  // call.
  g->present = true;
  // The question mark is stored under the code point asked for, so the substitution is also looked
  // up just once.
  if (!TTF_GlyphIsProvided32(face.font, cp)) cp = '?';
  int minx, maxx, miny, maxy, advance;
  if (TTF_GlyphMetrics32(face.font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
  // Recorded before rasterising: a glyph that cannot be rendered or finds no room still takes up
  // its width in the line.
  g->advance = float(advance);
  SDL_Surface* s = TTF_RenderGlyph32_Blended(face.font, cp, SDL_Color{255, 255, 255, 255});
  if (!s) return g;
  // Glyphs fill rows from left to right with a one-pixel gap. In a 256 atlas with the pen at 250,
  // a glyph 8 wide would need 259, so it opens a new row below the tallest glyph of the current
  // one.
  if (face.penX + s->w + 1 > face.atlasSize) {
    face.penX = 1;
    face.penY += face.rowH + 1;
    face.rowH = 0;
  }
  if (face.penY + s->h + 1 > face.atlasSize) {
    // The atlas is full (thousands of distinct glyphs): the glyph is skipped.
    SDL_FreeSurface(s);
    return g;
  }
  SDL_Rect dst{face.penX, face.penY, s->w, s->h};
  // Without blending, the glyph's pixels replace those of the atlas, alpha included.
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(s, nullptr, face.surface, &dst);
  SDL_FreeSurface(s);
  g->rect = dst;
  face.penX += dst.w + 1;
  face.rowH = std::max(face.rowH, dst.h);
  // Uploads just the new glyph's rectangle. The source pointer starts at its first pixel, four
  // bytes each, and the surface's pitch steps over the rest of each row.
  const uint8_t* src = static_cast<const uint8_t*>(face.surface->pixels) + dst.y * face.surface->pitch + dst.x * 4;
  SDL_UpdateTexture(face.texture, &dst, src, face.surface->pitch);
  return g;
}

// Sums the advances in the listed-size face and scales the total, so the result is in the caller's
// pixels. Glyphs not seen before are rasterised on the way.
float GlyphAtlas::Measure(std::string_view text, float pixelSize, bool bold) {
  if (!ready_) return 0;
  float scale;
  Face* face = FaceFor(pixelSize, bold, scale);
  if (!face) return 0;
  Decode(text, codepoints_);
  float w = 0;
  for (uint32_t cp : codepoints_)
    if (const Glyph* g = GlyphOf(*face, cp)) w += g->advance;
  return w * scale;
}

void GlyphAtlas::Draw(std::string_view text, const TextPlacement& at, Color color, bool bold, Color shadow,
                      Color outline) {
  // A fully transparent text colour drops the shadow and outline as well.
  if (!ready_ || text.empty() || at.pixelSize < 3 || color.a <= 0) return;
  // The outline is a ring of whole pixels around the glyphs, baked with the text.
  const int ring = int(std::max(1.0f, std::round(at.pixelSize * 0.08f)));
  // The remainder folds full turns away, so 720 or 359.995 degrees still count as upright.
  if (std::abs(std::remainder(at.rotation, 360.0f)) < 0.01f && at.pixelSize <= float(kSizes[std::size(kSizes) - 1])) {
    Face* exact = FaceOfSize(int(std::lround(at.pixelSize)), bold);
    if (!exact) return;
    // Opaque white text without a shadow gains nothing from composing, so it goes straight to
    // glyph copies.
    bool plain = color.r >= 1 && color.g >= 1 && color.b >= 1 && color.a >= 1 && shadow.a <= 0;
    // Composing lays text over its shadow only; outlined text is emitted ring by ring.
    if (!plain && outline.a <= 0 && ComposeUpright(at, *exact, bold, text, color, shadow)) return;
    // EmitUpright reads codepoints_ rather than taking the text, so this must come before either
    // call to it.
    Decode(text, codepoints_);
    if (shadow.a > 0) {
      // The shadow falls 6% of the size down and half that to the right: 1.92 and 0.96 pixels at
      // size 32. ComposeUpright uses the same figures.
      float d = std::max(1.0f, at.pixelSize * 0.06f);
      EmitUpright(at, *exact, shadow, {d * 0.5f, d});
    }
    if (outline.a > 0) {
      if (Line* baked = OutlinedLineOf(*exact, bold, text, ring, color, outline)) {
        // The colours are already in the image, so the tint is white and carries only the overall
        // strength that OutlinedLineOf divided out.
        Emit(at, *baked, 1.0f, {1, 1, 1, std::max(color.a, outline.a)}, {0, 0});
        return;
      }
    }
    EmitUpright(at, *exact, color, {0, 0});
    return;
  }
  float scale;
  Face* face = FaceFor(at.pixelSize, bold, scale);
  if (!face) return;
  Line* line = LineOf(*face, bold, text);
  if (!line) return;
  if (shadow.a > 0) {
    float d = std::max(1.0f, at.pixelSize * 0.06f);
    Emit(at, *line, scale, shadow, {d * 0.5f, d});
  }
  if (outline.a > 0) {
    // The ring is counted in screen pixels but baked at face size: at size 200 it is 16, and 16 /
    // 1.5625 gives 10 face pixels.
    int facePixels = std::max(1, int(std::lround(float(ring) / scale)));
    if (Line* baked = OutlinedLineOf(*face, bold, text, facePixels, color, outline)) {
      Emit(at, *baked, scale, {1, 1, 1, std::max(color.a, outline.a)}, {0, 0});
      return;
    }
  }
  Emit(at, *line, scale, color, {0, 0});
}

// Bakes text and outline into one image made from the plain line's coverage. Null means there is
// no plain line or both colours are transparent; Draw then falls back to text without an outline.
GlyphAtlas::Line* GlyphAtlas::OutlinedLineOf(Face& face, bool bold, std::string_view text, int ring, Color color,
                                             Color outline) {
  Line* plain = LineOf(face, bold, text);
  if (!plain) return nullptr;
  // Baked at full strength: a label fading as a whole keeps one image, faded by the copy.
  float strength = std::max(color.a, outline.a);
  if (strength <= 0) return nullptr;
  // With text alpha 0.4 and outline alpha 0.8, the image is baked at 0.5 and 1 and later drawn at
  // 0.8.
  color.a /= strength;
  outline.a /= strength;
  SDL_Color tc = ToSdl(color), oc = ToSdl(outline);
  // The key, in a reused string: the size, the ring and the two colours, then the text.
  std::string& key = outlineKey_;
  // The leading letter keeps these keys apart from LineOf's, which begin with b or r in the same
  // map.
  key.assign(1, 'o');
  key += char(bold ? 'b' : 'r');
  for (int v : {face.size, ring, int(tc.r), int(tc.g), int(tc.b), int(tc.a), int(oc.r), int(oc.g), int(oc.b),
                int(oc.a)}) {
    key += std::to_string(v);
    key += ',';
  }
  key += '|';
  key += text;
  if (Line* cached = Cached(key)) return cached;
  Line line;
  line.lastUsed = frame_;
  // Width stays that of the bare text, because alignment goes by it; only the image grows, by one
  // ring on each side.
  line.width = plain->width;
  line.pad = ring;
  line.w = plain->w + 2 * ring;
  line.h = plain->h + 2 * ring;
  line.image = PixelImage(line.w, line.h);
  const int pw = plain->w, ph = plain->h;
  // Anything outside the plain image counts as empty, which the shifted lookups rely on near the
  // border.
  auto coverage = [&](int x, int y) -> uint32_t {
    if (x < 0 || y < 0 || x >= pw || y >= ph) return 0;
    return plain->image.rgba[(size_t(y) * size_t(pw) + size_t(x)) * 4 + 3];
  };
  const int around[8][2] = {{-ring, 0}, {ring, 0}, {0, -ring}, {0, ring},
                            {-ring, -ring}, {ring, -ring}, {-ring, ring}, {ring, ring}};
  for (int y = 0; y < line.h; ++y)
    for (int x = 0; x < line.w; ++x) {
      int gx = x - ring, gy = y - ring;
      // The ring: the eight shifted copies laid over one another, as blending laid them.
      uint32_t clear = 255;
      // Tracks how much stays uncovered. Two copies of coverage 128 under an opaque outline leave
      // 127, then 63, so the ring's alpha is 192.
      for (const auto& d : around) clear = clear * (255 - coverage(gx - d[0], gy - d[1]) * oc.a / 255) / 255;
      uint32_t ringA = 255 - clear;
      uint32_t a = coverage(gx, gy) * tc.a / 255;
      uint8_t* px = line.image.At(x, y);
      // The text lies over the ring, which shows only through what the text leaves open. Colours
      // are weighted by each layer's share and divided by the total alpha, hence the skip when
      // that is zero.
      uint32_t keep = ringA * (255 - a) / 255, oa = a + keep;
      if (oa == 0) continue;
      auto mix = [&](uint32_t top, uint32_t bottom) { return uint8_t((top * a + bottom * keep + oa / 2) / oa); };
      px[0] = mix(tc.r, oc.r);
      px[1] = mix(tc.g, oc.g);
      px[2] = mix(tc.b, oc.b);
      px[3] = uint8_t(oa);
    }
  line.packed = PackedImage::From(line.image);
  return &(lines_[key] = std::move(line));
}

// A hit renews the entry's frame stamp. OutlinedLineOf asks for the plain line first, so both
// images stay fresh together.
GlyphAtlas::Line* GlyphAtlas::Cached(const std::string& key) {
  auto it = lines_.find(key);
  if (it == lines_.end()) return nullptr;
  it->second.lastUsed = frame_;
  return &it->second;
}

// Builds or finds the white image of a whole line. The key holds weight, size and text, as in
// "b32|Hi"; colour and scale are left out because they are applied when drawing. The pointer leads
// into lines_, so it must not be kept past EndFrame.
GlyphAtlas::Line* GlyphAtlas::LineOf(Face& face, bool bold, std::string_view text) {
  lineKey_.assign(1, char(bold ? 'b' : 'r'));
  lineKey_ += std::to_string(face.size);
  lineKey_ += '|';
  lineKey_ += text;
  if (Line* cached = Cached(lineKey_)) return cached;
  Line line;
  line.lastUsed = frame_;
  Decode(text, codepoints_);
  // The glyphs at their whole-pixel advances, as the atlas holds them: white, with
  // coverage in alpha, laid over one another where they touch.
  float pen = 0;
  int right = 0;
  for (uint32_t cp : codepoints_)
    if (const Glyph* g = GlyphOf(face, cp)) {
      // The last glyph's image may reach past its advance: at pen 20, a glyph 12 wide with advance
      // 10 needs 32 pixels although the line's width is 30.
      right = std::max(right, int(pen) + g->rect.w);
      pen += g->advance;
    }
  line.width = pen;
  // At least one pixel each way, so text without visible glyphs still gives a usable image.
  line.w = std::max(1, std::max(right, int(std::ceil(pen))));
  line.h = std::max(1, face.height);
  line.image = PixelImage(line.w, line.h);
  for (size_t i = 0; i < line.image.rgba.size(); i += 4)
    line.image.rgba[i] = line.image.rgba[i + 1] = line.image.rgba[i + 2] = 255;
  pen = 0;
  const SDL_PixelFormat* fmt = face.surface->format;
  for (uint32_t cp : codepoints_) {
    const Glyph* g = GlyphOf(face, cp);
    if (!g) continue;
    for (int y = 0; y < g->rect.h && y < line.h; ++y)
      for (int x = 0; x < g->rect.w; ++x) {
        int tx = int(pen) + x;
        if (tx < 0 || tx >= line.w) continue;
        const auto* px = static_cast<const uint8_t*>(face.surface->pixels) + (g->rect.y + y) * face.surface->pitch +
                         (g->rect.x + x) * 4;
        Uint32 v;
        std::memcpy(&v, px, 4);
        Uint8 r, gr, b, a;
        SDL_GetRGBA(v, fmt, &r, &gr, &b, &a);
        uint8_t& out = line.image.rgba[(size_t(y) * size_t(line.w) + size_t(tx)) * 4 + 3];
        // Touching glyphs add up without overflowing: 100 covered by 128 becomes 100 + 155 * 128 /
        // 255 = 177.
        out = uint8_t(out + (255 - out) * a / 255);
      }
    pen += g->advance;
  }
  line.packed = PackedImage::From(line.image);
  return &(lines_[lineKey_] = std::move(line));
}

// Counts frames and trims the line cache. Nothing is dropped below 1500 lines; from there on,
// lines unused for more than 600 frames go, so the cache can exceed 1500 while its entries are in
// use.
void GlyphAtlas::EndFrame() {
  frame_++;
  if (lines_.size() < 1500) return;
  for (auto it = lines_.begin(); it != lines_.end();) {
    if (frame_ - it->second.lastUsed > 600) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
}

// Lays shadow and text on one canvas and copies it once. It returns false before anything is drawn
// if the line or canvas is unavailable, which lets Draw fall back to glyph copies.
bool GlyphAtlas::ComposeUpright(const TextPlacement& at, Face& face, bool bold, std::string_view text, Color color,
                                Color shadow) {
  Line* line = LineOf(face, bold, text);
  if (!line) return false;
  // Placed as EmitUpright places its glyphs: the line starts on a whole pixel.
  float width = line->width, height = float(face.height);
  float x = at.align == TextAlign::Left ? -at.boxSize.x * 0.5f
          : at.align == TextAlign::Right ? at.boxSize.x * 0.5f - width
                                         : -width * 0.5f;
  float y = at.verticalAlign == TextVerticalAlign::Top ? -at.boxSize.y * 0.5f
          : at.verticalAlign == TextVerticalAlign::Bottom ? at.boxSize.y * 0.5f - height
                                                          : -height * 0.5f;
  int tx = int(std::lround(at.anchor.x + x)), ty = int(std::lround(at.anchor.y + y));
  bool shadowed = shadow.a > 0;
  int sx = tx, sy = ty;
  if (shadowed) {
    float d = std::max(1.0f, at.pixelSize * 0.06f);
    sx = int(std::lround(at.anchor.x + d * 0.5f + x)), sy = int(std::lround(at.anchor.y + d + y));
  }
  int x0 = std::min(tx, sx), y0 = std::min(ty, sy);
  int w = std::max(tx, sx) + line->w - x0, h = std::max(ty, sy) + line->h - y0;
  Uint32* canvas = quads_.Canvas(w, h);
  if (!canvas) return false;
  const uint8_t* cov = line->image.rgba.data();
  const size_t lw = size_t(line->w);
  SDL_Color sc = ToSdl(shadow), tc = ToSdl(color);
  if (shadowed) {
    // Canvas pixels are packed with alpha in the top byte, then red, green and blue. Uncovered
    // pixels are not written, so the canvas has to start out transparent.
    const Uint32 rgb = Uint32(sc.r) << 16 | Uint32(sc.g) << 8 | sc.b;
    for (int r = 0; r < line->h; ++r) {
      Uint32* row = canvas + size_t(sy - y0 + r) * size_t(w) + size_t(sx - x0);
      for (int c = 0; c < line->w; ++c)
        if (uint32_t a = cov[(size_t(r) * lw + size_t(c)) * 4 + 3] * uint32_t(sc.a) / 255) row[c] = a << 24 | rgb;
    }
  }
  // The text laid over its shadow as blending would lay it over the screen, so one
  // copy of the whole shows what the two copies showed.
  for (int r = 0; r < line->h; ++r) {
    Uint32* row = canvas + size_t(ty - y0 + r) * size_t(w) + size_t(tx - x0);
    for (int c = 0; c < line->w; ++c) {
      uint32_t a = cov[(size_t(r) * lw + size_t(c)) * 4 + 3] * uint32_t(tc.a) / 255;
      if (a == 0) continue;
      Uint32 under = row[c];
      uint32_t da = under >> 24;
      // With nothing beneath, or with opaque text, the result is the text colour itself and the
      // division can be skipped.
      if (da == 0 || a == 255) {
        row[c] = a << 24 | Uint32(tc.r) << 16 | Uint32(tc.g) << 8 | tc.b;
        continue;
      }
      // Text alpha 128 over shadow alpha 100 keeps 49 of the shadow, for a total of 177.
      uint32_t keep = da * (255 - a) / 255, oa = a + keep;
      auto mix = [&](uint32_t top, uint32_t bottom) { return (top * a + bottom * keep + oa / 2) / oa; };
      row[c] = oa << 24 | mix(tc.r, under >> 16 & 255) << 16 | mix(tc.g, under >> 8 & 255) << 8 | mix(tc.b, under & 255);
    }
  }
  quads_.CopyCanvas(x0, y0);
  return true;
}

// Copies the glyphs of codepoints_ from the atlas texture, unscaled; the caller must have decoded
// the text. The width is summed first because alignment needs it before the first glyph is placed.
void GlyphAtlas::EmitUpright(const TextPlacement& at, Face& face, Color color, Vec2 nudge) {
  float width = 0;
  for (uint32_t cp : codepoints_)
    if (const Glyph* g = GlyphOf(face, cp)) width += g->advance;
  float height = float(face.height);
  float x = at.align == TextAlign::Left ? -at.boxSize.x * 0.5f
          : at.align == TextAlign::Right ? at.boxSize.x * 0.5f - width
                                         : -width * 0.5f;
  float y = at.verticalAlign == TextVerticalAlign::Top ? -at.boxSize.y * 0.5f
          : at.verticalAlign == TextVerticalAlign::Bottom ? at.boxSize.y * 0.5f - height
                                                          : -height * 0.5f;
  auto u = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  // The tint is state held by the shared texture, so it is set on each call; otherwise text would
  // inherit its shadow's colour.
  SDL_SetTextureColorMod(face.texture, u(color.r), u(color.g), u(color.b));
  SDL_SetTextureAlphaMod(face.texture, u(color.a));
  // The line starts on a whole pixel; glyphs follow at their whole-pixel advances.
  int penX = int(std::lround(at.anchor.x + nudge.x + x)), top = int(std::lround(at.anchor.y + nudge.y + y));
  for (uint32_t cp : codepoints_) {
    const Glyph* g = GlyphOf(face, cp);
    if (!g) continue;
    // A glyph without an image, such as one that found no room, still moves the pen.
    if (g->rect.w > 0) {
      SDL_Rect dst{penX, top, g->rect.w, g->rect.h};
      SDL_RenderCopy(renderer_, face.texture, &g->rect, &dst);
    }
    penX += int(std::lround(g->advance));
  }
}

// Draws a line image at any scale and angle, turning it about the anchor. Alignment uses the bare
// text's size, and the corner then moves out by the pad, so an outline does not shift the text.
void GlyphAtlas::Emit(const TextPlacement& at, Line& line, float scale, Color color, Vec2 nudge) {
  float width = line.width * scale;
  float pad = float(line.pad) * scale;
  float height = float(line.h - 2 * line.pad) * scale;
  // Top left of the line relative to the anchor, before turning.
  float x = at.align == TextAlign::Left ? -at.boxSize.x * 0.5f
          : at.align == TextAlign::Right ? at.boxSize.x * 0.5f - width
                                         : -width * 0.5f;
  float y = at.verticalAlign == TextVerticalAlign::Top ? -at.boxSize.y * 0.5f
          : at.verticalAlign == TextVerticalAlign::Bottom ? at.boxSize.y * 0.5f - height
                                                          : -height * 0.5f;
  // The angle is negated because screen y points down: at 90 degrees, a point to the right of the
  // anchor ends up above it, a counterclockwise turn.
  float c = std::cos(-at.rotation * kDegToRad), s = std::sin(-at.rotation * kDegToRad);
  Vec2 origin{at.anchor.x + nudge.x, at.anchor.y + nudge.y};
  auto place = [&](float px, float py) { return SDL_FPoint{origin.x + px * c - py * s, origin.y + px * s + py * c}; };
  SDL_Color col = ToSdl(color);
  // The image's corner: the outline's ring (if any) reaches past the text's box.
  x -= pad;
  y -= pad;
  float w = float(line.w) * scale, h = float(line.h) * scale;
  const SDL_FPoint corners[4] = {place(x, y), place(x + w, y), place(x + w, y + h), place(x, y + h)};
  // The quad is passed on as a corner and two edge vectors; if quads_ declines it, the same
  // corners go to the renderer as geometry.
  SDL_FPoint across{corners[1].x - corners[0].x, corners[1].y - corners[0].y};
  SDL_FPoint down{corners[3].x - corners[0].x, corners[3].y - corners[0].y};
  if (!quads_.Draw(line.packed, corners[0], across, down, col)) EmitGeometry(line, corners, col);
}

void GlyphAtlas::EmitGeometry(Line& line, const SDL_FPoint corners[4], SDL_Color col) {
  // The texture is made only when a line first needs this path, then stays with the line until
  // EndFrame evicts it or the atlas is destroyed.
  if (!line.texture) {
    line.texture = store_.Create(line.image);
    if (!line.texture) return;
  }
  SDL_SetTextureColorMod(line.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(line.texture, 255);
  SDL_Vertex quad[4] = {{corners[0], col, {0, 0}}, {corners[1], col, {1, 0}}, {corners[2], col, {1, 1}},
                        {corners[3], col, {0, 1}}};
  // Two triangles sharing the diagonal from top left to bottom right.
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, line.texture, quad, 4, idx, 6);
}

}  // namespace sf
