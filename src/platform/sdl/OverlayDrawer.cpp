/*
 * Paints a full-screen overlay from back to front, in design units that Fill and Text convert to
 * pixels through the Letterbox. No animation state is kept here: the card's drift, the countdown
 * and the bar are all worked out from the video's elapsed time on each call.
 */
#include "platform/sdl/OverlayDrawer.h"

#include <cmath>
#include <cstdio>

#include "platform/ads/LocalVideoService.h"
#include "platform/sdl/GlyphAtlas.h"

namespace sf {

namespace {
constexpr SDL_Color kBackdrop{11, 15, 30, 255};
constexpr SDL_Color kCard{58, 84, 144, 255};
constexpr SDL_Color kCardEdge{255, 201, 74, 255};
constexpr SDL_Color kText{245, 243, 234, 255};
constexpr SDL_Color kMuted{159, 176, 208, 255};
constexpr SDL_Color kBarBack{36, 44, 72, 255};
constexpr SDL_Color kBar{255, 201, 74, 255};
constexpr SDL_Color kClose{200, 60, 60, 255};

Color ToColor(SDL_Color c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
}  // namespace

void OverlayDrawer::Fill(const Letterbox& box, float x, float y, float w, float h, SDL_Color c) {
  Vec2 p = box.ToPixels({x, y});
  SDL_FRect r{p.x, p.y, w * box.scale, h * box.scale};
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(renderer_, &r);
}

void OverlayDrawer::Text(const Letterbox& box, const char* utf8, float x, float y, float size, SDL_Color c,
                         bool bold) {
  // The placement keeps its default centre and middle alignment, so (x, y) is the middle of the
  // text.
  TextPlacement at;
  at.anchor = box.ToPixels({x, y});
  at.pixelSize = size * box.scale;
  text_.Draw(utf8, at, ToColor(c), bold, {0, 0, 0, 0.6f});
}

void OverlayDrawer::Draw(const LocalVideoService& video, const Letterbox& box) {
  if (!video.IsShowing()) return;
  // A clip rectangle left by earlier drawing would cut the overlay short.
  SDL_RenderSetClipRect(renderer_, nullptr);
  Fill(box, 0, 0, 540, 960, kBackdrop);

  float t = video.Elapsed();
  float left = std::max(0.0f, video.Length() - t);
  Text(box, "Sponsored video", 150, 70, 24, kMuted, true);

  // The "video": a sponsor card that drifts and bobs while it plays.
  float cx = 270 + 70 * std::sin(t * 1.7f), cy = 440 + 40 * std::sin(t * 2.9f);
  // The edge is a larger rectangle under the card: 164 - 158 = 6 units show on each side.
  Fill(box, cx - 164, cy - 104, 328, 208, kCardEdge);
  Fill(box, cx - 158, cy - 98, 316, 196, kCard);
  Text(box, "Shrinkfall", cx, cy - 40, 40, kText, true);
  Text(box, "Thanks for watching!", cx, cy + 14, 24, kText, false);
  Text(box, "Test ad", cx, cy + 58, 20, kMuted, false);

  char line[64];
  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time is up.
  std::snprintf(line, sizeof line, "Reward in %d s", int(std::ceil(left)));
  Text(box, line, 270, 760, 30, kText, true);
  Fill(box, 70, 800, 400, 16, kBarBack);
  // At 7.5 s of 30 s the bar is 100 of its 400 units wide. The floor of 0.001 avoids dividing by
  // zero for an empty video, and the cap keeps the bar inside its track.
  Fill(box, 70, 800, 400 * std::min(1.0f, t / std::max(0.001f, video.Length())), 16, kBar);
  Text(box, "Close early and the reward is lost", 270, 850, 19, kMuted, false);

  // The box is drawn from the service's own constants, so it moves with them if they change.
  Vec2 c = LocalVideoService::kCloseCentre;
  float h = LocalVideoService::kCloseHalfSize;
  Fill(box, c.x - h, c.y - h, 2 * h, 2 * h, kClose);
  Text(box, "\xC3\x97", c.x, c.y, 44, kText, true);  // the multiplication sign as a cross
}

}  // namespace sf
