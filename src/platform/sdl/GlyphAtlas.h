#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/TextLabel.h"
#include "platform/sdl/QuadBlitter.h"

namespace sf {

class TextureStore;

/// How a run of text is placed: its anchor point in pixels, the box it aligns in
/// (zero size: aligned on the anchor itself) and a turn about the anchor.
struct TextPlacement {
  Vec2 anchor;
  Vec2 boxSize;
  float pixelSize = 16;
  float rotation = 0;  ///< degrees, counter-clockwise on screen
  TextAlign align = TextAlign::Center;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
};

/// Draws text through glyph atlases: each font size has one atlas texture, and each
/// glyph is rendered into it once, the first time it is met. Changing a label's text
/// therefore creates no texture. Upright text is drawn at its exact pixel size, one
/// 1:1 copy a glyph; turned text uses the next size up from a few steps: the line is
/// laid out once (kept while it is used), then scaled, turned and tinted here into a
/// scratch texture and copied 1:1, which costs the software renderer far less than
/// its triangle filler.
class GlyphAtlas {
 public:
  GlyphAtlas(SDL_Renderer* renderer, TextureStore& store);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  /// False when the fonts are missing; text then draws nothing (said once in the log).
  bool Ready() const { return ready_; }
  /// `shadow` and `outline`: transparent draws none. The outline is the text drawn
  /// around itself a pixel or two out in each of eight directions.
  void Draw(std::string_view utf8, const TextPlacement& at, Color color, bool bold, Color shadow = {0, 0, 0, 0},
            Color outline = {0, 0, 0, 0});
  /// Width in pixels of a line of text at a size.
  float Measure(std::string_view utf8, float pixelSize, bool bold);
  /// Call once per frame: forgets turned lines unused for a while when there are many.
  void EndFrame();
  size_t LineCount() const { return lines_.size(); }
  /// Pixels of the render target drawn over opaque later, which turned and composed
  /// text leaves out until this is set again (empty: none).
  void SetHidden(std::span<const SDL_Rect> hidden) { quads_.SetHidden(hidden); }

 private:
  struct Glyph {
    SDL_Rect rect{};  ///< in the atlas
    float advance = 0;
    bool present = false;
  };
  struct Face {
    TTF_Font* font = nullptr;
    int size = 0;
    int atlasSize = 0;
    int ascent = 0, height = 0;
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;
    int penX = 1, penY = 1, rowH = 0;
    std::array<Glyph, 256> latin{};
    std::unordered_map<uint32_t, Glyph> others;
  };
  Face* FaceFor(float pixelSize, bool bold, float& scale);
  Face* FaceOfSize(int size, bool bold);
  void EmitUpright(const TextPlacement& at, Face& face, Color color, Vec2 nudge);
  /// Tinted or shadowed upright text: the line with its shadow composed here in one
  /// canvas and copied once, unmodulated. False when it does not fit the scratch.
  bool ComposeUpright(const TextPlacement& at, Face& face, bool bold, std::string_view text, Color color,
                      Color shadow);
  const Glyph* GlyphOf(Face& face, uint32_t codepoint);
  /// A laid-out line of text in its own texture, at the face's size.
  struct Line {
    PixelImage image;  ///< white, the glyphs' coverage in alpha
    PackedImage packed;
    SDL_Texture* texture = nullptr;  ///< made only for lines too big for the scratch
    int w = 0, h = 0;
    float width = 0;  ///< the sum of the advances, in the face's pixels
    int pad = 0;      ///< the outline's ring around the glyphs, in the face's pixels
    uint64_t lastUsed = 0;
  };
  Line* LineOf(Face& face, bool bold, std::string_view text);
  /// The line kept under `key`, marked as used this frame, or null.
  Line* Cached(const std::string& key);
  /// The line in its colour with its outline ring already laid under it, in colour:
  /// drawn untinted in one copy, where drawing the ring took eight.
  Line* OutlinedLineOf(Face& face, bool bold, std::string_view text, int ring, Color color, Color outline);
  void Emit(const TextPlacement& at, Line& line, float scale, Color color, Vec2 nudge);
  /// The turned line drawn as one quad of geometry (lines larger than the scratch).
  void EmitGeometry(Line& line, const SDL_FPoint corners[4], SDL_Color color);

  SDL_Renderer* renderer_;
  TextureStore& store_;
  bool ready_ = false;
  std::vector<std::unique_ptr<Face>> faces_[2];
  std::vector<uint32_t> codepoints_;
  std::unordered_map<std::string, Line> lines_;
  std::string lineKey_;
  std::string outlineKey_;
  QuadBlitter quads_;
  uint64_t frame_ = 0;
};

}  // namespace sf
