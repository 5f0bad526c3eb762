#include "platform/sdl/WorldDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/scene/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiRect.h"
#include "platform/sdl/GlyphAtlas.h"
#include "platform/sdl/TextureStore.h"

namespace sf {

SDL_Color ToSdl(Color c) {
  auto u = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {u(c.r), u(c.g), u(c.b), u(c.a)};
}

namespace {

float MaxAbs(Vec2 s) { return std::max(std::abs(s.x), std::abs(s.y)); }

constexpr float kSmallestExact = 4;  // pixels

/// Frames a drawable must stay unchanged before it is drawn through the still layer.
constexpr uint64_t kSettleFrames = 30;
/// A drawable seen changing this often is taken for a moving one for good.
constexpr int kMaxChanges = 3;
/// Frames the lowest moving sorting order must stay higher before the layer grows.
constexpr int kRiseFrames = 120;

struct Mixer {
  uint64_t h = 14695981039346656037ULL;
  void Add(uint64_t v) { h = (h ^ v) * 0x100000001b3ULL, h ^= h >> 29; }
  void Add(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    Add(uint64_t(u));
  }
  void Add(Vec2 v) { Add(v.x), Add(v.y); }
  void Add(Color c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
};

/// The component as a T when it is one. By type name rather than dynamic_cast: this
/// runs for every component of every object each frame, and none of these component
/// classes has subclasses.
template <class T>
T* As(Component* c) {
  return c->TypeName() == T::kTypeName ? static_cast<T*>(c) : nullptr;
}

}  // namespace

void WorldDrawer::Gather(GameObject& obj) {
  // The UI is drawn by its own pass.
  for (const auto& c : obj.Components())
    if (!c->IsRemoved() && As<UiRect>(c.get())) return;
  for (const auto& c : obj.Components()) {
    Component* comp = c.get();
    if (auto* s = As<SpriteRenderer>(comp)) {
      if (!s->visible || s->picture.Empty() || s->color.a <= 0) continue;
      Bounds2 b = s->picture.GetBounds();
      float r = std::max(b.min.Length(), b.max.Length()) * MaxAbs(obj.LossyScale());
      items_.push_back({Kind::Sprite, comp, &obj, s->sortingOrder, obj.WorldPosition().XY(), r});
    } else if (auto* l = As<LineRenderer>(comp)) {
      if (l->visible && l->points.size() >= 2) items_.push_back({Kind::Line, comp, &obj, l->sortingOrder, {}, -1});
    } else if (auto* p = As<ParticleSystem>(comp)) {
      if (p->ParticleCount() > 0) items_.push_back({Kind::Particles, comp, &obj, p->sortingOrder, {}, -1});
    } else if (auto* t = As<TextLabel>(comp)) {
      if (!t->visible || t->text.empty() || t->color.a <= 0) continue;
      float r = t->fontSize * float(t->text.size()) * MaxAbs(obj.LossyScale());
      items_.push_back({Kind::Label, comp, &obj, t->sortingOrder, obj.WorldPosition().XY(), r});
    }
  }
  for (ObjectHandle h : obj.Children()) {
    GameObject* c = scene_->Get(h);
    if (c && c->ActiveSelf()) Gather(*c);
  }
}

void WorldDrawer::Collect(const Scene& scene) {
  scene_ = &scene;
  items_.clear();
  for (GameObject* o : scene.AllActive())
    if (!o->Parent()) Gather(*o);
  SortByOrder();
  Settle();
}

void WorldDrawer::SortByOrder() {
  // A scene has a handful of sorting orders: counted, then each item placed after the
  // ones before it (stable, as scene order must be kept), in two passes.
  constexpr size_t kFewOrders = 16;
  orders_.clear();
  for (const Item& it : items_) {
    auto o = std::find_if(orders_.begin(), orders_.end(), [&](const auto& p) { return p.first == it.order; });
    if (o != orders_.end()) {
      o->second++;
    } else if (orders_.size() < kFewOrders) {
      orders_.push_back({it.order, 1});
    } else {
      std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
      return;
    }
  }
  if (orders_.size() < 2) return;
  std::sort(orders_.begin(), orders_.end());
  size_t start = 0;
  for (auto& [order, count] : orders_) start += std::exchange(count, start);
  sorted_.resize(items_.size());
  for (const Item& it : items_) {
    auto o = std::find_if(orders_.begin(), orders_.end(), [&](const auto& p) { return p.first == it.order; });
    sorted_[o->second++] = it;
  }
  items_.swap(sorted_);
}

uint64_t WorldDrawer::Fingerprint(const Item& it) const {
  const GameObject& o = *it.object;
  Mixer m;
  m.Add(uint64_t(it.kind));
  m.Add(uint64_t(uint32_t(it.order)));
  m.Add(it.center);
  m.Add(o.LossyScale());
  m.Add(o.WorldRotation());
  if (it.kind == Kind::Sprite) {
    auto* s = static_cast<const SpriteRenderer*>(it.component);
    m.Add(s->picture.Hash());
    m.Add(s->color);
  } else if (it.kind == Kind::Label) {
    auto* t = static_cast<const TextLabel*>(it.component);
    m.Add(uint64_t(std::hash<std::string_view>()(t->text)));
    m.Add(t->color);
    m.Add(t->shadowColor);
    m.Add(t->fontSize);
    m.Add(uint64_t(t->bold) | uint64_t(t->align) << 1 | uint64_t(t->verticalAlign) << 3);
  }
  return m.h;
}

void WorldDrawer::Settle() {
  for (Item& it : items_) {
    if (it.kind != Kind::Sprite && it.kind != Kind::Label) continue;
    auto [h, fresh] = history_.try_emplace(it.component);
    History& past = h->second;
    if (!fresh && past.changes >= kMaxChanges) {
      // Moving for good (a ball, a turning weapon): never settles, so never printed.
      past.lastSeen = frame_;
      it.settled = false;
      continue;
    }
    it.print = Fingerprint(it);
    if (fresh) {
      past = {it.print, frame_, frame_, 0};
    } else if (past.print != it.print) {
      past.print = it.print;
      past.sameSince = frame_;
      past.changes++;
    }
    past.lastSeen = frame_;
    it.settled = past.changes < kMaxChanges && frame_ - past.sameSince >= kSettleFrames;
  }
  // Forget drawables gone for a while (their components may be freed).
  if (frame_ % 600 == 0)
    for (auto it = history_.begin(); it != history_.end();)
      it = frame_ - it->second.lastSeen > 60 ? history_.erase(it) : std::next(it);
  frame_++;
}

bool WorldDrawer::Culled(const Item& it, const View& v) const {
  return it.radius >= 0 && (std::abs(it.center.x - v.camera.x) > v.half.x + it.radius ||
                            std::abs(it.center.y - v.camera.y) > v.half.y + it.radius);
}

void WorldDrawer::DrawItem(const Item& it, const View& v) {
  switch (it.kind) {
    case Kind::Sprite: DrawSprite(it, v); break;
    case Kind::Line: DrawLine(it, v); break;
    case Kind::Particles: DrawParticles(it, v); break;
    case Kind::Label: DrawLabel(it, v); break;
  }
}

void WorldDrawer::DrawItems(size_t begin, size_t end, const View& v) {
  for (size_t i = begin; i < end; ++i)
    if (!Culled(items_[i], v)) DrawItem(items_[i], v);
}

size_t WorldDrawer::StillSplit(Layer& layer, const View& v) {
  // Only what this camera sees decides: a turning mill on another course leaves this
  // one's pegs in the layer.
  int lowest = INT_MAX;
  for (const Item& it : items_)
    if (!it.settled && !Culled(it, v)) {
      lowest = it.order;  // sorted: the first one is the lowest
      break;
    }
  bool anyBelow = !items_.empty() && items_.front().order < layer.stillBelow;
  if (lowest < layer.stillBelow) {
    layer.stillBelow = lowest;
    layer.clearFrames = 0;
  } else if (lowest > layer.stillBelow && (++layer.clearFrames >= kRiseFrames || !anyBelow)) {
    layer.stillBelow = lowest;
    layer.clearFrames = 0;
  }
  // Sorted by order, and nothing seen below stillBelow is unsettled: a prefix.
  size_t split = 0;
  while (split < items_.size() && items_[split].order < layer.stillBelow) split++;
  return split;
}

void WorldDrawer::DrawStillLayer(const Camera& camera, Layer& layer, size_t still, const View& v,
                                 const SDL_FRect& target, std::span<const SDL_Rect> hidden) {
  int w = std::max(1, int(std::lround(target.w))), h = std::max(1, int(std::lround(target.h)));
  Mixer m;
  m.Add(v.camera);
  m.Add(v.ppu);
  m.Add(camera.background);
  m.Add(uint64_t(w) << 32 | uint64_t(h));
  for (size_t i = 0; i < still; ++i)
    if (!Culled(items_[i], v)) m.Add(items_[i].print);
  // Keyed apart from the live pictures' targets, which use object handles.
  SDL_Texture* texture = store_.Target(camera.Object().Handle().Pack() ^ 0x5354494c4c000000ull, w, h);
  SDL_Rect dst{int(std::lround(target.x)), int(std::lround(target.y)), w, h};
  if (!texture) {
    SDL_Color bg = ToSdl(camera.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &dst);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    DrawItems(0, still, v);
    return;
  }
  if (texture != layer.texture || m.h != layer.contents) {
    layer.texture = texture;
    layer.contents = m.h;
    layerRedraws_++;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, texture);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The same view, moved to the layer's own origin by whole pixels, so every item
    // lands on the very pixels it would have covered drawn straight.
    View local = v;
    local.centerPx = {v.centerPx.x - float(dst.x), v.centerPx.y - float(dst.y)};
    SDL_Color bg = ToSdl(camera.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    DrawItems(0, still, local);
    SDL_SetRenderTarget(renderer_, previous);
  }
  // Opaque: copied straight, no blending.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_Rect clip{int(std::floor(target.x)), int(std::floor(target.y)), int(std::ceil(target.w)), int(std::ceil(target.h))};
  SDL_RenderSetClipRect(renderer_, &clip);
  around_.Copy(renderer_, texture, dst, hidden);
}

void WorldDrawer::Draw(const Camera& camera, const SDL_FRect& target, bool labelFloors,
                       std::span<const SDL_Rect> hidden) {
  View v;
  v.labelFloors = labelFloors;
  v.camera = camera.ViewCenter();
  v.ppu = target.h / (2 * camera.orthographicSize);
  v.centerPx = {target.x + target.w * 0.5f, target.y + target.h * 0.5f};
  v.half = {target.w * 0.5f / v.ppu, target.h * 0.5f / v.ppu};
  SDL_Rect clip{int(std::floor(target.x)), int(std::floor(target.y)), int(std::ceil(target.w)), int(std::ceil(target.h))};
  SDL_RenderSetClipRect(renderer_, &clip);
  Layer& layer = layers_[&camera];
  size_t still = StillSplit(layer, v);
  still_ = still;
  if (still > 0) {
    DrawStillLayer(camera, layer, still, v, target, hidden);
  } else {
    // The background is opaque: filled without blending.
    SDL_Color bg = ToSdl(camera.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &target);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  // The moving items on top leave out what the UI covers; the still layer's own
  // items above were drawn into the layer, where nothing is hidden.
  hidden_ = hidden;
  quads_.SetHidden(hidden);
  text_.SetHidden(hidden);
  DrawItems(still, items_.size(), v);
  hidden_ = {};
  quads_.SetHidden({});
  text_.SetHidden({});
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void WorldDrawer::DrawSprite(const Item& it, const View& v) {
  auto* s = static_cast<SpriteRenderer*>(it.component);
  const GameObject& o = *it.object;
  Bounds2 b = s->picture.GetBounds();
  Vec2 scale = o.LossyScale();
  float w = b.Size().x * std::abs(scale.x) * v.ppu, h = b.Size().y * std::abs(scale.y) * v.ppu;
  float grow = s->FloorGrowth(std::max(w, h));
  w *= grow, h *= grow;
  if (w < 0.5f || h < 0.5f) return;
  float rot = o.WorldRotation();
  bool upright = s->picture.IsRotationInvariant() || std::abs(std::remainder(rot, 360.0f)) < 0.01f;
  if (upright && scale.x > 0 && scale.y > 0 && w >= kSmallestExact && h >= kSmallestExact) {
    // Upright: the picture made at its pixel size with its tint, copied 1:1 onto
    // whole pixels (the texture's clear frame is one pixel on each side). Specks
    // smaller than a few pixels keep their soft, scaled look.
    int pw = std::max(1, int(std::lround(w))), ph = std::max(1, int(std::lround(h)));
    PictureTexture t = store_.TintedPicture(s->picture, pw, ph, s->color);
    if (!t.texture) return;
    Vec2 c = v.ToPx(o.TransformPoint(b.Center()));
    SDL_Rect dst{int(std::lround(c.x - float(pw) * 0.5f)) - 1, int(std::lround(c.y - float(ph) * 0.5f)) - 1, pw + 2,
                 ph + 2};
    if (hidden_.empty() || t.contentW + 2 != dst.w || t.contentH + 2 != dst.h)
      SDL_RenderCopy(renderer_, t.texture, nullptr, &dst);
    else
      around_.Copy(renderer_, t.texture, dst, hidden_);
    return;
  }
  PictureTexture t = store_.Picture(s->picture, w, h);
  if (!t.texture) return;
  // The texture's clear frame, in the picture's local units.
  Vec2 pad{b.Size().x / float(t.contentW), b.Size().y / float(t.contentH)};
  SDL_Color col = ToSdl(s->color);
  Vec2 lo = b.Center() + (b.min - pad - b.Center()) * grow, hi = b.Center() + (b.max + pad - b.Center()) * grow;
  const Vec2 corners[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
  Vec2 px[4];
  for (int i = 0; i < 4; ++i) px[i] = v.ToPx(o.TransformPoint(corners[i]));
  // Unturned, SDL drew this quad as a smooth stretch; turned (even a round picture
  // that looks the same turned), with its triangle filler: the same looks here.
  bool unturned = std::abs(std::remainder(rot, 360.0f)) < 0.01f && scale.x > 0 && scale.y > 0;
  if (t.image && unturned) {
    // An unturned speck: stretched smoothly onto the whole-pixel box SDL's own
    // stretch would give it (position and size cut to whole pixels).
    int x = int(px[0].x), y = int(px[0].y), rw = int(px[1].x - px[0].x), rh = int(px[3].y - px[0].y);
    if (rw <= 0 || rh <= 0) return;
    if (quads_.Draw(*t.image, {float(x), float(y)}, {float(rw), 0}, {0, float(rh)}, col, true)) return;
  } else if (t.image && quads_.Draw(*t.image, {px[0].x, px[0].y}, {px[1].x - px[0].x, px[1].y - px[0].y},
                                    {px[3].x - px[0].x, px[3].y - px[0].y}, col)) {
    return;
  }
  SDL_SetTextureColorMod(t.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(t.texture, 255);
  const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  SDL_Vertex vert[4];
  for (int i = 0; i < 4; ++i) vert[i] = {{px[i].x, px[i].y}, col, uv[i]};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, t.texture, vert, 4, idx, 6);
}

void WorldDrawer::DrawLine(const Item& it, const View& v) {
  auto* l = static_cast<LineRenderer*>(it.component);
  std::vector<Vec2> pts = l->WorldPoints();
  size_t n = pts.size();
  std::vector<float> along(n, 0);
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + (pts[i] - pts[i - 1]).Length();
  float total = along[n - 1];
  if (total <= 0) return;
  SDL_Texture* tex = l->sheet == LineSheet::None ? nullptr : store_.Sheet(l->sheet);
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
  vertices_.clear();
  indices_.clear();
  for (size_t i = 0; i < n; ++i) {
    float t = along[i] / total;
    // The joint's normal averages the two segments' directions.
    Vec2 d0 = i > 0 ? pts[i] - pts[i - 1] : pts[1] - pts[0];
    Vec2 d1 = i + 1 < n ? pts[i + 1] - pts[i] : d0;
    float l0 = d0.Length(), l1 = d1.Length();
    if (l0 > 0) d0 = d0 * (1 / l0);
    if (l1 > 0) d1 = d1 * (1 / l1);
    Vec2 dir = d0 + d1;
    float dl = dir.Length();
    dir = dl > 1e-6f ? dir * (1 / dl) : d1;
    Vec2 normal{-dir.y, dir.x};
    float half = (l->startWidth + (l->endWidth - l->startWidth) * t) * 0.5f;
    Vec2 a = v.ToPx(pts[i] + normal * half), b = v.ToPx(pts[i] - normal * half);
    SDL_Color col = ToSdl(Color::Lerp(l->startColor, l->endColor, t));
    float u = std::clamp(l->textureOffset.x + t * l->textureScale.x, 0.0f, 1.0f);
    float v0 = std::clamp(l->textureOffset.y, 0.0f, 1.0f);
    float v1 = std::clamp(l->textureOffset.y + l->textureScale.y, 0.0f, 1.0f);
    vertices_.push_back({{a.x, a.y}, col, {u, v0}});
    vertices_.push_back({{b.x, b.y}, col, {u, v1}});
    if (i > 0) {
      int k = int(2 * i);
      indices_.insert(indices_.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
    }
  }
  SDL_RenderGeometry(renderer_, tex, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
}

void WorldDrawer::DrawParticles(const Item& it, const View& v) {
  auto* ps = static_cast<ParticleSystem*>(it.component);
  SDL_Texture* dot = store_.Dot();
  if (!dot) return;
  SDL_SetTextureColorMod(dot, 255, 255, 255);
  SDL_SetTextureAlphaMod(dot, 255);
  vertices_.clear();
  indices_.clear();
  for (const Particle& p : ps->Particles()) {
    float r = ps->SizeOf(p) * 0.5f * v.ppu;
    if (r < 0.3f) continue;
    Vec2 c = v.ToPx(p.position);
    SDL_Color col = ToSdl(ps->ColorOf(p));
    int k = int(vertices_.size());
    vertices_.push_back({{c.x - r, c.y - r}, col, {0, 0}});
    vertices_.push_back({{c.x + r, c.y - r}, col, {1, 0}});
    vertices_.push_back({{c.x + r, c.y + r}, col, {1, 1}});
    vertices_.push_back({{c.x - r, c.y + r}, col, {0, 1}});
    indices_.insert(indices_.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
  }
  if (!indices_.empty())
    SDL_RenderGeometry(renderer_, dot, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
}

void WorldDrawer::DrawLabel(const Item& it, const View& v) {
  auto* t = static_cast<TextLabel*>(it.component);
  const GameObject& o = *it.object;
  TextPlacement at;
  at.anchor = v.ToPx(o.WorldPosition().XY());
  Vec2 scale = o.LossyScale();
  at.pixelSize = t->fontSize * std::abs(scale.y) * v.ppu;
  if (t->fitWidth > 0) {
    float width = text_.Measure(t->text, at.pixelSize, t->bold);
    float room = t->fitWidth * std::abs(scale.x) * v.ppu;
    if (width > room && width > 0) at.pixelSize *= room / width;
  }
  if (v.labelFloors) at.pixelSize = std::max(at.pixelSize, t->minPixelSize);
  at.rotation = o.WorldRotation();
  at.align = t->align;
  at.verticalAlign = t->verticalAlign;
  text_.Draw(t->text, at, t->color, t->bold, t->shadowColor, t->outlineColor);
}

}  // namespace sf
