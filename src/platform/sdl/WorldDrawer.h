#pragma once
#include <SDL2/SDL.h>

#include <climits>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Picture.h"
#include "platform/sdl/CopyAround.h"
#include "platform/sdl/QuadBlitter.h"

namespace sf {

class Camera;
class Component;
class GameObject;
class GlyphAtlas;
class Scene;
class TextureStore;

/// Draws the world (everything outside the UI) as a camera sees it: sprites,
/// polylines, particles and world labels, by sorting order and then scene order.
/// The drawables are gathered once per frame and drawn for every camera.
///
/// What stands still (a course's background, walls, pegs and finish labels) is drawn
/// once per camera into an opaque layer and copied in one piece: a sprite or label
/// that has not changed for a while is "settled", and the settled items below the
/// lowest sorting order of anything unsettled in the camera's view make the layer. The layer is redrawn
/// only when one of its items changes or the camera moves or zooms; an item seen
/// changing a few times never settles again, so a moving obstacle costs one redraw
/// at most a few times.
class WorldDrawer {
 public:
  WorldDrawer(SDL_Renderer* renderer, TextureStore& store, GlyphAtlas& text)
      : renderer_(renderer), store_(store), text_(text), quads_(renderer, store) {}

  void Collect(const Scene& scene);
  /// Draws into the pixel rectangle `target` of the current render target, clipped
  /// to it, after filling it with the camera's background. `labelFloors`: labels keep
  /// their smallest readable size (the main view); a small live picture draws them to
  /// scale instead, so they never outgrow it. `hidden`: pixels of the target drawn
  /// over opaque later, which the still layer's copy leaves out.
  void Draw(const Camera& camera, const SDL_FRect& target, bool labelFloors = true,
            std::span<const SDL_Rect> hidden = {});
  size_t ItemCount() const { return items_.size(); }
  /// Items below the last drawn camera's still layer split (drawn from it when seen).
  size_t StillCount() const { return still_; }
  /// Times a still layer was redrawn since the drawer was made.
  uint64_t LayerRedraws() const { return layerRedraws_; }

 private:
  enum class Kind { Sprite, Line, Particles, Label };
  struct Item {
    Kind kind;
    Component* component;
    GameObject* object;
    int order;
    Vec2 center;   ///< world, for culling
    float radius;  ///< world, for culling; < 0 never culled
    uint64_t print = 0;  ///< what it looks like now: position, turn, size, colours, content
    bool settled = false;
  };
  /// What the drawer remembers of one drawable from frame to frame.
  struct History {
    uint64_t print = 0;
    uint64_t sameSince = 0;  ///< the frame its print last changed
    uint64_t lastSeen = 0;
    int changes = 0;
  };
  /// One camera's still layer and what it was drawn from.
  struct Layer {
    SDL_Texture* texture = nullptr;
    uint64_t contents = 0;
    /// Items below this sorting order are drawn from the layer (all settled); it
    /// drops at once to the lowest order of anything unsettled in view, and rises
    /// only after staying clear for a while, so a beam that comes and goes does not
    /// redraw the layer each time.
    int stillBelow = INT_MIN;
    int clearFrames = 0;
  };
  struct View {
    Vec2 camera;
    float ppu;
    Vec2 centerPx;
    Vec2 half;  ///< half the visible size in world units
    bool labelFloors = true;
    Vec2 ToPx(Vec2 w) const { return {centerPx.x + (w.x - camera.x) * ppu, centerPx.y - (w.y - camera.y) * ppu}; }
  };
  void Gather(GameObject& obj);
  /// Orders items_ by sorting order, keeping scene order among equals.
  void SortByOrder();
  uint64_t Fingerprint(const Item& item) const;
  void Settle();
  /// Updates the camera's split and returns it: items_[0, split) come from the layer.
  size_t StillSplit(Layer& layer, const View& view);
  bool Culled(const Item& item, const View& view) const;
  void DrawItems(size_t begin, size_t end, const View& view);
  void DrawItem(const Item& item, const View& view);
  /// Copies the camera's still layer into `target`, redrawing it first when stale.
  void DrawStillLayer(const Camera& camera, Layer& layer, size_t still, const View& view, const SDL_FRect& target,
                      std::span<const SDL_Rect> hidden);
  void DrawSprite(const Item& item, const View& view);
  void DrawLine(const Item& item, const View& view);
  void DrawParticles(const Item& item, const View& view);
  void DrawLabel(const Item& item, const View& view);

  SDL_Renderer* renderer_;
  TextureStore& store_;
  GlyphAtlas& text_;
  QuadBlitter quads_;
  CopyAround around_;
  /// What the items being drawn leave out (see Draw's `hidden`).
  std::span<const SDL_Rect> hidden_;
  const Scene* scene_ = nullptr;
  std::vector<Item> items_, sorted_;
  std::vector<std::pair<int, size_t>> orders_;  ///< sorting orders met, with counts
  std::unordered_map<const Component*, History> history_;
  std::unordered_map<const Camera*, Layer> layers_;
  uint64_t frame_ = 0;
  size_t still_ = 0;
  uint64_t layerRedraws_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

/// An SDL colour from a float colour, channels clamped.
SDL_Color ToSdl(Color c);

}  // namespace sf
