/*
 * Looks up a cached picture by the chart object's packed handle, repaints it when stale, then
 * copies it to the renderer. Entries stay in the map until the drawer is destroyed.
 */
#include "platform/sdl/ChartDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/sdl/ImageText.h"
#include "platform/sdl/TextureStore.h"
#include "platform/ui/ChartView.h"

namespace sf {

ChartDrawer::~ChartDrawer() {
  // These textures belong to the renderer, so the drawer must be destroyed before it.
  for (auto& [key, e] : charts_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

void ChartDrawer::Draw(const ChartView& view, const SDL_FRect& px, float scale, float alpha) {
  int w = std::max(1, int(std::lround(px.w))), h = std::max(1, int(std::lround(px.h)));
  Entry& e = charts_[view.Object().Handle().Pack()];
  // A failed creation leaves the texture null, so the next call tries again.
  if (!e.texture || e.version != view.Version() || e.w != w || e.h != h) {
    LineChart chart = view.Chart();
    // Scales margins and gaps on a copy, leaving the view in design units: 5 at scale 1.5 gives 8.
    auto Px = [scale](int design) { return int(std::lround(float(design) * scale)); };
    chart.left = Px(chart.left), chart.right = Px(chart.right), chart.top = Px(chart.top);
    chart.bottom = Px(chart.bottom), chart.timeTickGap = Px(chart.timeTickGap);
    chart.valueTickGap = Px(chart.valueTickGap);
    ImageChartText text(std::max(1, int(std::lround(view.textSize * scale))),
                        std::max(1, int(std::lround(view.legendSize * scale))));
    if (e.texture) SDL_DestroyTexture(e.texture);
    e = {store_.Create(chart.Draw(w, h, &text)), view.Version(), w, h};
  }
  if (!e.texture) return;
  // Opacity is applied at copy time, so a fade repaints nothing; 0.5 becomes 127.
  SDL_SetTextureAlphaMod(e.texture, Uint8(std::clamp(alpha, 0.0f, 1.0f) * 255));
  SDL_Rect dst{int(std::lround(px.x)), int(std::lround(px.y)), w, h};
  SDL_RenderCopy(renderer_, e.texture, nullptr, &dst);
}

}  // namespace sf
