#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <unordered_map>

namespace sf {

class ChartView;
class TextureStore;

/// Draws the UI's charts: each chart is drawn into a picture at its box's pixel size
/// (LineChart, with its words in the label font) and kept as a texture until the chart
/// or the size changes, so a steady frame makes no texture.
class ChartDrawer {
 public:
  ChartDrawer(SDL_Renderer* renderer, TextureStore& store) : renderer_(renderer), store_(store) {}
  ~ChartDrawer();
  ChartDrawer(const ChartDrawer&) = delete;
  ChartDrawer& operator=(const ChartDrawer&) = delete;

  /// `px`: the box in window pixels; `scale`: window pixels per design unit.
  void Draw(const ChartView& chart, const SDL_FRect& px, float scale, float alpha);

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    int w = 0, h = 0;
  };
  SDL_Renderer* renderer_;
  TextureStore& store_;
  std::unordered_map<uint64_t, Entry> charts_;
};

}  // namespace sf
