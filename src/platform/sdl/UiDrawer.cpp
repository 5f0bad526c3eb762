/*
 * Paints the UI from one flat list of visits. Collect fills the list in drawing order,
 * RenderPictures draws camera views into textures, and Draw walks the list and paints each control
 * under its clip. OpaqueAreas and Draw both work out which window areas opaque live pictures will
 * overwrite, so the world and earlier controls can leave them out. The other lists refer to visits
 * by index, so Collect and then RenderPictures must run before them in each frame.
 */
#include "platform/sdl/UiDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/ChartView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/render/RenderPicture.h"
#include "platform/render/TextLabel.h"
#include "platform/render/Camera.h"
#include "platform/sdl/GlyphAtlas.h"
#include "platform/sdl/TextureStore.h"
#include "platform/sdl/WorldDrawer.h"

namespace sf {

namespace {

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

/// Whether any of the box shows through its clip on the design screen.
bool Shows(const UiVisit& v) {
  UiBox seen = v.box.Intersect(v.clip).Intersect({{0, 0}, kDesignSize});
  return seen.size.x > 0 && seen.size.y > 0;
}

// The modulation stays on the texture after the draw, so a texture used with several tints needs
// this before each copy.
void Tint(SDL_Texture* t, Color c) {
  SDL_Color s = ToSdl(c);
  SDL_SetTextureColorMod(t, s.r, s.g, s.b);
  SDL_SetTextureAlphaMod(t, s.a);
}

}  // namespace

// The letterbox offset moves the corner only; the size is just scaled.
SDL_FRect UiDrawer::ToPx(const UiBox& b) const {
  Vec2 lo = box_.ToPixels(b.min);
  return {lo.x, lo.y, b.size.x * box_.scale, b.size.y * box_.scale};
}

// Rounds outwards so that partly covered pixels stay visible: an area from 10.4 to 20.2 becomes x
// 10 with width 11. Cutting to the design screen first keeps controls off the bars.
SDL_Rect UiDrawer::ClipRect(const UiBox& clip) const {
  UiBox c = clip.Intersect({{0, 0}, kDesignSize});
  SDL_FRect f = ToPx(c);
  return {int(std::floor(f.x)), int(std::floor(f.y)), int(std::ceil(f.x + f.w)) - int(std::floor(f.x)),
          int(std::ceil(f.y + f.h)) - int(std::floor(f.y))};
}

void UiDrawer::SetClip(const UiBox& clip) {
  SDL_Rect r = ClipRect(clip);
  SDL_RenderSetClipRect(renderer_, &r);
}

// The visits point at scene objects, so none of these may be destroyed before Draw has finished
// with the list.
void UiDrawer::Collect(const Scene& scene) {
  visits_.clear();
  UiSystem::Walk(scene, [this](const UiVisit& v) { visits_.push_back(v); });
}

void UiDrawer::RenderPictures(const Scene& scene, uint64_t frame) {
  liveVisits_.clear();
  for (size_t i = 0; i < visits_.size(); ++i) {
    const UiVisit& v = visits_[i];
    auto* rp = v.object->GetComponent<RenderPicture>();
    if (!rp) continue;
    GameObject* camObj = scene.Get(rp->camera);
    auto* cam = camObj ? camObj->GetComponent<Camera>() : nullptr;
    // With the camera gone the target is left alone and is not listed as live, so it never counts
    // as an opaque cover.
    if (!cam) continue;
    // At least one pixel, since SDL refuses to create a texture of zero size.
    int w = std::max(1, int(std::lround(v.box.size.x * box_.scale)));
    int h = std::max(1, int(std::lround(v.box.size.y * box_.scale)));
    // The object's handle is the key, so each object keeps its own target from frame to frame.
    uint64_t key = v.object->Handle().Pack();
    // A picture scrolled out of sight is not drawn; it is drawn afresh when it shows.
    if (!Shows(v)) {
      livePictures_.erase(key);
      continue;
    }
    bool fresh = false;
    SDL_Texture* target = store_.Target(key, w, h);
    if (!target) continue;
    auto it = livePictures_.find(key);
    // A different pointer means the store made a new target, for instance after a resize. Its
    // contents are undefined, so it is drawn now whatever its turn.
    if (it == livePictures_.end() || it->second != target) {
      livePictures_[key] = target;
      fresh = true;
    }
    // Listed before the refresh test, because a picture that waits its turn is still shown and
    // still covers what is under it. With refreshEvery 3, an object of index 4 is redrawn in
    // frames 2, 5, 8 and so on.
    liveVisits_.push_back({i, rp, target});
    // Staggered by object, so thumbnails that refresh every n frames share the work.
    if (!fresh && (frame + v.object->Handle().index) % uint64_t(rp->refreshEvery) != 0) continue;
    SDL_SetRenderTarget(renderer_, target);
    world_.Draw(*cam, SDL_FRect{0, 0, float(w), float(h)}, false);
    // Back to the window after each picture, so later drawing cannot land in a texture.
    SDL_SetRenderTarget(renderer_, nullptr);
  }
}

// Covers come out in ascending order of visit, because the live pictures were listed in that
// order; PassCovers depends on it.
void UiDrawer::FindCovers() {
  covers_.clear();
  for (const LiveVisit& live : liveVisits_) {
    const UiVisit& v = visits_[live.visit];
    SDL_Rect dst, seen;
    // A tinted or faded picture is blended with what lies under it, so it hides nothing and is no
    // cover.
    if (!Shows(v) || !LiveCopy(*live.picture, v, live.texture, dst)) continue;
    SDL_Rect clip = ClipRect(v.clip);
    // Only the part inside the clip is really overwritten; a picture clipped away entirely adds
    // nothing.
    if (SDL_IntersectRect(&dst, &clip, &seen)) covers_.push_back({live.visit, seen});
  }
}

// The span looks into a member list and is valid only until the next call.
std::span<const SDL_Rect> UiDrawer::OpaqueAreas(const Letterbox& box) {
  box_ = box;
  FindCovers();
  opaqueAreas_.clear();
  for (const Cover& c : covers_) opaqueAreas_.push_back(c.rect);
  return opaqueAreas_;
}

// Moves firstCover_ past the pictures of earlier visits, and only ever forward. With covers at
// visits 3 and 8, passing 5 leaves it on the second.
void UiDrawer::PassCovers(size_t visit) {
  while (firstCover_ < covers_.size() && covers_[firstCover_].visit < visit) firstCover_++;
}

void UiDrawer::Draw(const Letterbox& box) {
  box_ = box;
  // Worked out again here, so Draw does not depend on OpaqueAreas having been called, as it is not
  // when the scene has no main camera.
  FindCovers();
  firstCover_ = 0;
  for (size_t i = 0; i < visits_.size(); ++i) {
    const UiVisit& v = visits_[i];
    if (!Shows(v)) continue;
    // Lets DrawLivePicture know which visit it belongs to when it passes its own cover.
    current_ = i;
    PassCovers(i);
    SetClip(v.clip);
    // The first of each kind on the object, found in one pass by type name (these
    // control classes have no subclasses; a dynamic_cast a kind per control per
    // frame showed in the profile).
    Panel* panel = nullptr;
    Button* button = nullptr;
    RenderPicture* live = nullptr;
    Image* image = nullptr;
    ProgressBar* bar = nullptr;
    TextLabel* label = nullptr;
    ChartView* chart = nullptr;
    for (const auto& c : v.object->Components()) {
      // A removed component can still be in the object's list, and must neither be drawn nor take
      // the place of a live one of its kind.
      if (c->IsRemoved()) continue;
      std::string_view type = c->TypeName();
      Component* comp = c.get();
      if (!panel && type == Panel::kTypeName) panel = static_cast<Panel*>(comp);
      else if (!button && type == Button::kTypeName) button = static_cast<Button*>(comp);
      else if (!live && type == RenderPicture::kTypeName) live = static_cast<RenderPicture*>(comp);
      else if (!image && type == Image::kTypeName) image = static_cast<Image*>(comp);
      else if (!bar && type == ProgressBar::kTypeName) bar = static_cast<ProgressBar*>(comp);
      else if (!label && type == TextLabel::kTypeName) label = static_cast<TextLabel*>(comp);
      else if (!chart && type == ChartView::kTypeName) chart = static_cast<ChartView*>(comp);
    }
    // This order is the stacking order within one object, whatever order its components were added
    // in: the panel at the back, text in front.
    if (panel) DrawPanel(*panel, v);
    if (button) DrawButton(*button, v);
    if (live) DrawLivePicture(*live, v);
    if (image) DrawImage(*image, v);
    if (bar) DrawBar(*bar, v);
    if (chart) charts_.Draw(*chart, ToPx(v.box), box_.scale, v.alpha);
    if (label) DrawScreenLabel(*label, v);
    // Kept apart from DrawButton so that the caption lies above an image or bar on the same
    // object.
    if (button) DrawCaption(*button, v);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void UiDrawer::DrawPictureIn(const Picture& picture, const SDL_FRect& px, Color tint, bool preserveAspect) {
  if (picture.Empty() || tint.a <= 0 || px.w < 0.5f || px.h < 0.5f) return;
  SDL_FRect r = px;
  if (preserveAspect) {
    Vec2 s = picture.GetBounds().Size();
    if (s.x > 0 && s.y > 0) {
      // The smaller ratio fits the picture inside the box and the rest is shared equally. A 20 x
      // 20 picture in a 100 x 50 box gets k 2.5 and is drawn 50 x 50, starting 25 pixels in.
      float k = std::min(px.w / s.x, px.h / s.y);
      r = {px.x + (px.w - s.x * k) * 0.5f, px.y + (px.h - s.y * k) * 0.5f, s.x * k, s.y * k};
    }
  }
  // Made at its pixel size with the tint baked in and copied 1:1 onto whole pixels:
  // the software renderer then blits it straight, with no scaling through a
  // temporary surface and no colour modulation.
  int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
  // The size is the distance between the rounded edges, so boxes that share an edge meet without a
  // gap or overlap. From x 10.4 with width 10.3 the edges are 10 and 21, giving 11, where rounding
  // the width alone would give 10.
  int w = int(std::lround(r.x + r.w)) - x0, h = int(std::lround(r.y + r.h)) - y0;
  if (w < 1 || h < 1) return;
  PictureTexture t = store_.TintedPicture(picture, w, h, tint);
  if (!t.texture) return;
  // The texture has a one-pixel border round its content, so the copy starts one pixel further up
  // and left.
  CopyWhole(t, x0 - 1, y0 - 1);
}

void UiDrawer::CopyWhole(const PictureTexture& t, int x, int y) {
  SDL_Rect dst{x, y, t.contentW + 2, t.contentH + 2};
  // Left out: the picture's clear inside, and what opaque live pictures drawn after
  // this will overwrite.
  holes_.clear();
  if (t.clear.w > 0) holes_.push_back({x + t.clear.x, y + t.clear.y, t.clear.w, t.clear.h});
  // Only live pictures still to come are left out. Those before firstCover_ are already painted,
  // and this copy has to be blended over them.
  for (size_t i = firstCover_; i < covers_.size(); ++i) holes_.push_back(covers_[i].rect);
  around_.Copy(renderer_, t.texture, dst, holes_);
}

void UiDrawer::DrawRounded(const SDL_FRect& px, float radiusPx, Color fill, Color outline, float outlinePx) {
  // A box with a clear fill is still drawn if it has a visible outline, as the frame of a live
  // picture does.
  if (px.w < 0.5f || px.h < 0.5f || (fill.a <= 0 && (outline.a <= 0 || outlinePx <= 0))) return;
  // The whole box at its pixel size, colours in the picture: one 1:1 copy.
  int x0 = int(std::lround(px.x)), y0 = int(std::lround(px.y));
  int w = int(std::lround(px.x + px.w)) - x0, h = int(std::lround(px.y + px.h)) - y0;
  if (w < 1 || h < 1) return;
  PicturePart part;
  part.shape = SpriteShape::RoundedBox;
  part.size = {float(w), float(h)};
  // Held to half the shorter side, beyond which the corners would run into each other.
  part.cornerRadius = std::min(radiusPx, float(std::min(w, h)) * 0.5f);
  part.color = fill;
  part.outlineColor = outline;
  part.outlineWidth = outlinePx;
  // White leaves the picture as it is, since the fill and outline already carry their colours.
  PictureTexture t = store_.TintedPicture(Picture::Single(part), w, h, Color::White());
  if (!t.texture) return;
  CopyWhole(t, x0 - 1, y0 - 1);
}

void UiDrawer::DrawPanel(const Panel& p, const UiVisit& v) {
  DrawRounded(ToPx(v.box), p.cornerRadius * box_.scale, Faded(p.color, v.alpha), Faded(p.outlineColor, v.alpha),
              p.outlineWidth * box_.scale);
}

void UiDrawer::DrawButton(const Button& b, const UiVisit& v) {
  // Disabled wins over pressed, so a button switched off while held looks disabled.
  Color state = !b.IsEnabled() ? b.disabledColor : b.IsPressed() ? b.pressedColor : Color::White();
  Color tint = Faded(Times(b.color, state), v.alpha);
  SDL_FRect px = ToPx(v.box);
  if (b.IsPressed() && b.IsEnabled()) {
    // Pressed: sinks a little, so the finger sees it take the touch.
    float inset = std::min(px.w, px.h) * 0.03f;
    // Moved down by more than the side inset, yet still inside its box. For 100 x 40 the inset is
    // 1.2: the picture becomes 97.6 x 37.6, starts 1.8 down and ends at 39.4.
    px = {px.x + inset, px.y + inset * 1.5f, px.w - 2 * inset, px.h - 2 * inset};
  }
  DrawPictureIn(b.picture, px, tint, false);
}

void UiDrawer::DrawCaption(const Button& b, const UiVisit& v) {
  if (b.caption.empty()) return;
  SDL_FRect px = ToPx(v.box);
  TextPlacement at;
  // A pressed caption moves down by 3% of the height, along with the sinking picture.
  at.anchor = {px.x + px.w * 0.5f, px.y + px.h * 0.5f + (b.IsPressed() ? px.h * 0.03f : 0)};
  at.boxSize = {px.w, px.h};
  at.pixelSize = b.captionSize * box_.scale;
  Color c = b.IsEnabled() ? b.captionColor : Times(b.captionColor, {0.8f, 0.8f, 0.85f, 0.8f});
  text_.Draw(b.caption, at, Faded(c, v.alpha), b.captionBold, Faded({0, 0, 0, 0.25f}, v.alpha));
}

void UiDrawer::DrawImage(const Image& img, const UiVisit& v) {
  Color tint = Faded(img.color, v.alpha);
  SDL_FRect px = ToPx(v.box);
  float amount = img.FillAmount();
  // A full image takes the plain path and needs neither a cut nor a fan of triangles.
  if (img.fillMethod == FillMethod::None || amount >= 1) {
    DrawPictureIn(img.picture, px, tint, img.preserveAspect);
    return;
  }
  if (amount <= 0) return;
  if (img.fillMethod == FillMethod::Radial) {
    DrawRadial(img, px, tint);
    return;
  }
  // A linear fill shows the part of the box on the origin's side of the cut.
  UiBox cut = v.box;
  bool horizontal = img.fillMethod == FillMethod::Horizontal;
  // A horizontal fill grows from the left unless the origin is Right, a vertical one from the
  // bottom unless it is Top. A box 80 high filled to 0.25 shows its lowest 20 units.
  float len = (horizontal ? v.box.size.x : v.box.size.y) * amount;
  if (horizontal) {
    if (img.fillOrigin == FillOrigin::Right) cut.min.x = v.box.Max().x - len;
    cut.size.x = len;
  } else {
    if (img.fillOrigin != FillOrigin::Top) cut.min.y = v.box.Max().y - len;
    cut.size.y = len;
  }
  // The picture is drawn whole and the clip hides the rest. It is therefore not squeezed, and one
  // cached texture serves every fill amount.
  SetClip(v.clip.Intersect(cut));
  DrawPictureIn(img.picture, px, tint, img.preserveAspect);
  // Other controls on the same object are drawn after this and need the full clip.
  SetClip(v.clip);
}

// Draws the filled part as a fan of triangles round the box's centre. The tint travels in the
// vertices, so the untinted cached picture is enough.
void UiDrawer::DrawRadial(const Image& img, const SDL_FRect& px, Color tint) {
  PictureTexture t = store_.Picture(img.picture, px.w, px.h);
  if (!t.texture) return;
  Tint(t.texture, Color::White());
  const float texW = float(t.contentW + 2), texH = float(t.contentH + 2);
  Vec2 c{px.x + px.w * 0.5f, px.y + px.h * 0.5f};
  // Skips the texture's one-pixel border. With 62 content pixels in a 64-pixel texture, the box's
  // left edge maps to 1/64 and its right edge to 63/64.
  auto uvOf = [&](Vec2 p) {
    return SDL_FPoint{(1 + (p.x - px.x) / px.w * float(t.contentW)) / texW,
                      (1 + (p.y - px.y) / px.h * float(t.contentH)) / texH};
  };
  // The hand starts at the top and turns clockwise (or back); each ray meets the box.
  float sweep = img.FillAmount() * 360.0f * (img.clockwise ? 1.0f : -1.0f);
  // Finds where a ray from the centre leaves the box. Taking off 90 degrees puts 0 at the top, as
  // y points down. The nearer side gives the length k, and a direction almost parallel to a side
  // gets a huge distance instead of a division by zero. In a 100 x 60 box, 90 degrees gives k 50,
  // the middle of the right side.
  auto edge = [&](float deg) {
    float a = (deg - 90) * kDegToRad;
    Vec2 d{std::cos(a), std::sin(a)};
    float k = std::min(std::abs(d.x) > 1e-6f ? px.w * 0.5f / std::abs(d.x) : 1e9f,
                       std::abs(d.y) > 1e-6f ? px.h * 0.5f / std::abs(d.y) : 1e9f);
    return c + d * k;
  };
  SDL_Color col = ToSdl(tint);
  vertices_.clear();
  indices_.clear();
  vertices_.push_back({{c.x, c.y}, col, uvOf(c)});
  // About one step per 5 degrees and never fewer than two. A quarter turn takes 18 steps: 19 edge
  // points and the centre, joined in 18 triangles.
  int steps = std::max(2, int(std::abs(sweep) / 5));
  for (int i = 0; i <= steps; ++i) {
    Vec2 p = edge(sweep * float(i) / float(steps));
    vertices_.push_back({{p.x, p.y}, col, uvOf(p)});
    // Vertex 0 is the centre, so edge point i is vertex i + 1 and each triangle joins it to the
    // point before.
    if (i > 0) indices_.insert(indices_.end(), {0, i, i + 1});
  }
  SDL_RenderGeometry(renderer_, t.texture, vertices_.data(), int(vertices_.size()), indices_.data(),
                     int(indices_.size()));
}

void UiDrawer::DrawBar(const ProgressBar& bar, const UiVisit& v) {
  SDL_FRect px = ToPx(v.box);
  float r = std::min(bar.cornerRadius * box_.scale, px.h * 0.5f);
  DrawRounded(px, r, Faded(bar.backgroundColor, v.alpha), Faded(bar.outlineColor, v.alpha), bar.outlineColor.a > 0 ? 1.5f : 0);
  // The margin between the background and the fill is 12% of the height, but at least one pixel.
  float inset = std::max(1.0f, px.h * 0.12f);
  SDL_FRect inner{px.x + inset, px.y + inset, px.w - 2 * inset, px.h - 2 * inset};
  if (bar.Fraction() > 0 && inner.w > 0 && inner.h > 0) {
    // A small fill is kept as wide as it is high, so its rounded ends do not collapse into a
    // sliver. With an inner area of 200 x 20, a fraction of 0.05 would be 10 wide and is drawn 20
    // wide. The draw call caps the width at the inner width, for bars higher than they are wide.
    float w = std::max(inner.h, inner.w * bar.Fraction());
    if (bar.Fraction() >= 1) w = inner.w;
    DrawRounded({inner.x, inner.y, std::min(w, inner.w), inner.h}, std::max(0.0f, r - inset),
                Faded(bar.fillColor, v.alpha), {0, 0, 0, 0}, 0);
  }
  // The gaps are painted over the fill in the background's colour. Four segments in an inner width
  // of 200 give three gaps, centred at 50, 100 and 150, each two design units wide or at least one
  // pixel.
  if (bar.segments > 1) {
    SDL_Color gap = ToSdl(Faded(bar.backgroundColor, v.alpha));
    SDL_SetRenderDrawColor(renderer_, gap.r, gap.g, gap.b, gap.a);
    float gw = std::max(1.0f, box_.scale * 2);
    for (int i = 1; i < bar.segments; ++i) {
      float x = inner.x + inner.w * float(i) / float(bar.segments);
      SDL_FRect g{x - gw * 0.5f, inner.y, gw, inner.h};
      SDL_RenderFillRectF(renderer_, &g);
    }
  }
}

// Gives the window rectangle of a live picture and tells whether it is copied untinted and opaque.
// The size is the texture's own, so the copy is 1:1. FindCovers and DrawLivePicture both ask here,
// so the area others leave out is the area this picture fills.
bool UiDrawer::LiveCopy(const RenderPicture& rp, const UiVisit& v, SDL_Texture* texture, SDL_Rect& dst) const {
  SDL_FRect px = ToPx(v.box);
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  dst = {int(std::lround(px.x)), int(std::lround(px.y)), w, h};
  Color tint = Faded(rp.color, v.alpha);
  return tint.r >= 1 && tint.g >= 1 && tint.b >= 1 && tint.a >= 1;
}

void UiDrawer::DrawLivePicture(const RenderPicture& rp, const UiVisit& v) {
  auto it = livePictures_.find(rp.Object().Handle().Pack());
  // No target was kept for this object, so there is nothing to copy and no frame is drawn either.
  if (it == livePictures_.end()) return;
  SDL_FRect px = ToPx(v.box);
  Color tint = Faded(rp.color, v.alpha);
  Tint(it->second, tint);
  // The picture is opaque (its camera fills the background): untinted, it is copied
  // without blending, overwriting whatever lies under it.
  SDL_Rect dst;
  bool plain = LiveCopy(rp, v, it->second, dst);
  // Set on each draw, because the mode stays on the texture and the tint may have changed since.
  SDL_SetTextureBlendMode(it->second, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(renderer_, it->second, nullptr, &dst);
  // Its frame and anything after it are drawn over it.
  PassCovers(current_ + 1);
  // A soft frame rounds the picture's edge into the button it sits on.
  if (rp.cornerRadius > 0)
    DrawRounded(px, rp.cornerRadius * box_.scale, {0, 0, 0, 0}, Faded({1, 1, 1, 0.35f}, v.alpha),
                std::max(1.0f, 1.5f * box_.scale));
}

void UiDrawer::DrawScreenLabel(const TextLabel& label, const UiVisit& v) {
  if (!label.visible || label.text.empty()) return;
  SDL_FRect px = ToPx(v.box);
  TextPlacement at;
  at.anchor = {px.x + px.w * 0.5f, px.y + px.h * 0.5f};
  at.boxSize = {px.w, px.h};
  at.pixelSize = label.fontSize * box_.scale;
  // A text too long for its box shrinks to fit rather than spilling over its neighbours.
  float width = text_.Measure(label.text, at.pixelSize, label.bold);
  // Scales the size by the ratio of the widths: text measuring 125 at size 20 in a box 100 wide is
  // drawn at 16. Only the width is checked, not the height.
  if (width > px.w && width > 0) at.pixelSize *= px.w / width;
  at.align = label.align;
  at.verticalAlign = label.verticalAlign;
  text_.Draw(label.text, at, Faded(label.color, v.alpha), label.bold, Faded(label.shadowColor, v.alpha),
             Faded(label.outlineColor, v.alpha));
}

}  // namespace sf
