#pragma once
#include <SDL2/SDL.h>

#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Picture.h"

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
class WorldDrawer {
 public:
  WorldDrawer(SDL_Renderer* renderer, TextureStore& store, GlyphAtlas& text)
      : renderer_(renderer), store_(store), text_(text) {}

  void Collect(const Scene& scene);
  /// Draws into the pixel rectangle `target` of the current render target, clipped
  /// to it, after filling it with the camera's background. `labelFloors`: labels keep
  /// their smallest readable size (the main view); a small live picture draws them to
  /// scale instead, so they never outgrow it.
  void Draw(const Camera& camera, const SDL_FRect& target, bool labelFloors = true);
  size_t ItemCount() const { return items_.size(); }

 private:
  enum class Kind { Sprite, Line, Particles, Label };
  struct Item {
    Kind kind;
    Component* component;
    GameObject* object;
    int order;
    Vec2 center;   ///< world, for culling
    float radius;  ///< world, for culling; < 0 never culled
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
  void DrawSprite(const Item& item, const View& view);
  void DrawLine(const Item& item, const View& view);
  void DrawParticles(const Item& item, const View& view);
  void DrawLabel(const Item& item, const View& view);

  SDL_Renderer* renderer_;
  TextureStore& store_;
  GlyphAtlas& text_;
  const Scene* scene_ = nullptr;
  std::vector<Item> items_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

/// An SDL colour from a float colour, channels clamped.
SDL_Color ToSdl(Color c);

}  // namespace sf
