#pragma once
#include <SDL2/SDL.h>

#include <span>
#include <unordered_map>
#include <vector>

#include "platform/render/Picture.h"
#include "platform/ui/UiSystem.h"
#include "platform/sdl/ChartDrawer.h"
#include "platform/sdl/CopyAround.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/TextureStore.h"

namespace sf {

class Button;
class GlyphAtlas;
class Image;
class Panel;
class ProgressBar;
class RenderPicture;
class TextLabel;
class TextureStore;
class WorldDrawer;

/// Draws the UI layer over the world: panels, buttons with their states, images with
/// fills, progress bars, live pictures and screen text, in UI order, clipped by
/// scrolling areas, on the letterboxed design screen.
class UiDrawer {
 public:
  UiDrawer(SDL_Renderer* renderer, TextureStore& store, GlyphAtlas& text, WorldDrawer& world)
      : renderer_(renderer), store_(store), text_(text), world_(world), charts_(renderer, store) {}

  /// Walks the UI once for this frame.
  void Collect(const Scene& scene);
  /// Renders the live pictures that are due into their textures (changes the render
  /// target; call before drawing the screen).
  void RenderPictures(const Scene& scene, uint64_t frame);
  void Draw(const Letterbox& box);
  /// The screen pixels this frame's opaque live pictures will overwrite (call after
  /// RenderPictures): what is drawn on the screen before the UI may leave them out.
  std::span<const SDL_Rect> OpaqueAreas(const Letterbox& box);

 private:
  /// A live picture shown this frame: its visit and its texture.
  struct LiveVisit {
    size_t visit;
    const RenderPicture* picture;
    SDL_Texture* texture;
  };
  /// Screen pixels an opaque live picture overwrites, from the UI visit that draws it:
  /// copies drawn before it may leave them out.
  struct Cover {
    size_t visit;
    SDL_Rect rect;
  };
  /// Where a live picture is copied, and whether untinted (opaque, copied unblended).
  bool LiveCopy(const RenderPicture& rp, const UiVisit& v, SDL_Texture* texture, SDL_Rect& dst) const;
  void FindCovers();
  /// Drops the covers of visits before `visit` (drawn already).
  void PassCovers(size_t visit);
  SDL_FRect ToPx(const UiBox& b) const;
  SDL_Rect ClipRect(const UiBox& clip) const;
  void SetClip(const UiBox& clip);
  void DrawPictureIn(const Picture& picture, const SDL_FRect& px, Color tint, bool preserveAspect);
  /// Copies a picture texture 1:1 with its top left corner at (x, y).
  void CopyWhole(const PictureTexture& t, int x, int y);
  void DrawRounded(const SDL_FRect& px, float radiusPx, Color fill, Color outline, float outlinePx);
  void DrawPanel(const Panel& p, const UiVisit& v);
  void DrawButton(const Button& b, const UiVisit& v);
  void DrawCaption(const Button& b, const UiVisit& v);
  void DrawImage(const Image& img, const UiVisit& v);
  void DrawRadial(const Image& img, const SDL_FRect& px, Color tint);
  void DrawBar(const ProgressBar& bar, const UiVisit& v);
  void DrawLivePicture(const RenderPicture& rp, const UiVisit& v);
  void DrawScreenLabel(const TextLabel& label, const UiVisit& v);

  SDL_Renderer* renderer_;
  TextureStore& store_;
  GlyphAtlas& text_;
  WorldDrawer& world_;
  ChartDrawer charts_;
  Letterbox box_;
  std::vector<UiVisit> visits_;
  std::unordered_map<uint64_t, SDL_Texture*> livePictures_;
  std::vector<LiveVisit> liveVisits_;
  std::vector<Cover> covers_;
  /// The covers that apply to what is drawn now: those from here on in covers_.
  size_t firstCover_ = 0;
  size_t current_ = 0;  ///< the visit being drawn
  std::vector<SDL_Rect> holes_, opaqueAreas_;
  CopyAround around_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace sf
