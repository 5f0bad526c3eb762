#include "platform/sdl/CopyAround.h"

#include <algorithm>

namespace sf {

namespace {

/// A piece list never grows past this; holes beyond it are drawn over.
constexpr size_t kMostPieces = 64;

bool Clear(const PixelImage& img, int x, int y) { return img.At(x, y)[3] == 0; }

}  // namespace

SDL_Rect ClearInside(const PixelImage& img) {
  if (img.Empty()) return {};
  const int cx = img.width / 2, cy = img.height / 2;
  if (!Clear(img, cx, cy)) return {};
  // The clear run through the centre column, above and below the centre row.
  int up = 0, down = 0;
  while (cy - up - 1 >= 0 && Clear(img, cx, cy - up - 1)) up++;
  while (cy + down + 1 < img.height && Clear(img, cx, cy + down + 1)) down++;
  // Rows added in pairs about the centre; each narrows the clear span to what all the
  // rows so far share. The widest area wins (rounded corners trade height for width).
  int left = 0, right = img.width - 1;
  SDL_Rect best{};
  long bestArea = 0;
  for (int d = 0; d <= std::min(up, down); ++d) {
    for (int y : {cy - d, cy + d}) {
      int l = cx, r = cx;
      while (l - 1 >= left && Clear(img, l - 1, y)) l--;
      while (r + 1 <= right && Clear(img, r + 1, y)) r++;
      left = l, right = r;
    }
    long area = long(right - left + 1) * long(2 * d + 1);
    if (area > bestArea) bestArea = area, best = {left, cy - d, right - left + 1, 2 * d + 1};
  }
  return bestArea >= CopyAround::kSmallestHole ? best : SDL_Rect{};
}

void CopyAround::Copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& dst,
                      std::span<const SDL_Rect> holes) {
  auto meets = [](const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  // Most copies meet no hole: one copy, with no pieces made.
  bool any = false;
  for (const SDL_Rect& hole : holes) any = any || (hole.w * hole.h >= kSmallestHole && meets(dst, hole));
  if (!any) {
    SDL_Rect from{0, 0, dst.w, dst.h};
    SDL_RenderCopy(renderer, texture, &from, &dst);
    return;
  }
  pieces_.assign(1, dst);
  for (const SDL_Rect& hole : holes) {
    if (hole.w * hole.h < kSmallestHole) continue;
    next_.clear();
    for (const SDL_Rect& p : pieces_) {
      SDL_Rect cut;
      if (!meets(p, hole) || !SDL_IntersectRect(&p, &hole, &cut)) {
        next_.push_back(p);
        continue;
      }
      // What is left of the piece: the bands above and below the cut, then beside it.
      const int bottom = cut.y + cut.h, pBottom = p.y + p.h, right = cut.x + cut.w, pRight = p.x + p.w;
      if (cut.y > p.y) next_.push_back({p.x, p.y, p.w, cut.y - p.y});
      if (pBottom > bottom) next_.push_back({p.x, bottom, p.w, pBottom - bottom});
      if (cut.x > p.x) next_.push_back({p.x, cut.y, cut.x - p.x, cut.h});
      if (pRight > right) next_.push_back({right, cut.y, pRight - right, cut.h});
    }
    if (next_.size() > kMostPieces) break;
    pieces_.swap(next_);
  }
  for (const SDL_Rect& p : pieces_) {
    SDL_Rect from{p.x - dst.x, p.y - dst.y, p.w, p.h};
    SDL_RenderCopy(renderer, texture, &from, &p);
  }
}

}  // namespace sf
