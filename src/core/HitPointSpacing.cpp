/*
 * Hides ball hit-point labels that would overlap other text on screen, deciding afresh on every
 * Update. For each active level near the view, kept_ collects the boxes of the keepClearOf labels,
 * then of the level's own labels, then of each ball label that stays shown. A ball label is hidden
 * when it meets a box already in kept_, so earlier entries win. The label lists are cached between
 * updates, but their boxes are measured each time.
 */
#include "core/HitPointSpacing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/BallSystem.h"
#include "core/Catalogue.h"
#include "platform/TextBounds.h"
#include "platform/render/Camera.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/Engine.h"
#include "platform/physics/Physics.h"

namespace sf {

namespace {

// The overlap must exceed `slack` both across and down, so with 0 boxes that merely touch do not
// meet. Spans 0 to 10 and 8 to 20 overlap by 2, which a slack of 2 still allows.
bool Meet(const UiBox& a, const UiBox& b, float slack) {
  return std::min(a.Max().x, b.Max().x) - std::max(a.min.x, b.min.x) > slack &&
         std::min(a.Max().y, b.Max().y) - std::max(a.min.y, b.min.y) > slack;
}

}  // namespace

void HitPointSpacing::Load(FieldReader& f) {
  if (f.Has("keepClearOf")) f.Refs("keepClearOf", keepClearOf);
}

void HitPointSpacing::CollectClear(const GameObject& o) {
  if (auto* label = const_cast<GameObject&>(o).GetComponent<TextLabel>()) {
    // Whether the label is in the UI is stored because Update measures UI and world labels by
    // different calls.
    clear_.push_back({ComponentRef<TextLabel>(label), UiRect::IsInUi(o)});
  }
  for (ObjectHandle h : o.Children())
    if (const GameObject* c = GetScene().Get(h)) CollectClear(*c);
}

void HitPointSpacing::CollectFixed(const GameObject& o, int ballLayer, std::vector<ObjectHandle>& out) const {
  for (ObjectHandle h : o.Children()) {
    const GameObject* c = GetScene().Get(h);
    // Skipping a ball skips its whole subtree, which keeps hit-point labels out of the fixed list.
    if (!c || c->Layer() == ballLayer) continue;
    if (c->GetComponent<TextLabel>() && !UiRect::BoxOf(*c)) out.push_back(h);
    CollectFixed(*c, ballLayer, out);
  }
}

void HitPointSpacing::Update(float) {
  auto* balls = Object().GetComponent<BallSystem>();
  if (!camera_.Get()) camera_ = ComponentRef<Camera>(FindMainCamera(GetScene()));
  const Camera* camera = camera_.Get();
  if (!balls || !camera) return;
  const DisplayScale* display = GetEngine().Find<DisplayScale>();
  float pixelsPerUnit = display ? display->pixelsPerUnit : 1;
  int ballLayer = GetEngine().Physics().LayerFromName(names::kBallLayer);
  const UiBox screen{{0, 0}, camera->viewport};
  // The search through the level trees runs again only when the number of levels changes.
  if (fixed_.size() != balls->levels.size()) {
    // The course's own labels (prices, finish values, its figures) stay where they are.
    fixed_.assign(balls->levels.size(), {});
    for (size_t i = 0; i < balls->levels.size(); ++i)
      if (const GameObject* l = GetScene().Get(balls->levels[i])) CollectFixed(*l, ballLayer, fixed_[i]);
  }
  for (size_t i = 0; i < balls->levels.size(); ++i) {
    GameObject* l = GetScene().Get(balls->levels[i]);
    if (!l || !l->ActiveInHierarchy()) continue;
    // Only a course the camera shows: a course is narrower than the screen is wide.
    Vec2 at = camera->WorldToScreen(l->WorldPosition().XY());
    // On a screen 1000 wide, levels centred from -500 to 1500 pass. A skipped level's labels keep
    // their last visibility.
    if (std::abs(at.x - screen.Center().x) > screen.size.x) continue;
    // Emptied for each level, so one course's ball labels never hide another's.
    kept_.clear();
    if (!clearFound_) {
      clearFound_ = true;
      for (ObjectHandle h : keepClearOf)
        if (const GameObject* o = GetScene().Get(h)) CollectClear(*o);
    }
    for (const ClearLabel& c : clear_) {
      const TextLabel* label = c.label.Get();
      // A label that shows nothing reserves no space.
      if (!label || !label->visible || label->text.empty() || !label->Object().ActiveInHierarchy()) continue;
      std::optional<TextBounds> drawn = c.inUi ? TextBounds::Of(label->Object(), camera, pixelsPerUnit)
                                               : TextBounds::OfWorldLabel(*label, label->Object(), *camera, pixelsPerUnit);
      if (drawn) kept_.push_back(drawn->rect);
    }
    for (ObjectHandle h : fixed_[i]) {
      GameObject* o = GetScene().Get(h);
      if (!o || !o->ActiveInHierarchy()) continue;
      const auto* label = o->GetComponent<TextLabel>();
      if (!label) continue;
      if (std::optional<TextBounds> drawn = TextBounds::OfWorldLabel(*label, *o, *camera, pixelsPerUnit)) {
        kept_.push_back(drawn->rect);
      }
    }
    // Balls are their level's children, oldest first.
    for (ObjectHandle h : l->Children()) {
      GameObject* ball = GetScene().Get(h);
      if (!ball || !ball->ActiveSelf() || ball->Layer() != ballLayer) continue;
      GameObject* canvas = ball->FindChild(names::kCanvas);
      GameObject* hp = canvas ? canvas->FindChild(names::kHP) : nullptr;
      auto* label = hp ? hp->GetComponent<TextLabel>() : nullptr;
      if (!label) continue;
      // Undoes any earlier hiding first, so a label returns once its neighbours move away, and one
      // that is off screen stays switched on.
      label->visible = true;
      std::optional<TextBounds> drawn = TextBounds::OfWorldLabel(*label, *hp, *camera, pixelsPerUnit);
      if (!drawn || !Meet(drawn->rect, screen, 0)) continue;
      bool crowded = std::any_of(kept_.begin(), kept_.end(), [&](const UiBox& k) { return Meet(k, drawn->rect, kSlack); });
      // A hidden label reserves no space. If A meets B and B meets C, but A and C are apart,
      // hiding B leaves both A and C shown.
      if (crowded) label->visible = false;
      else kept_.push_back(drawn->rect);
    }
  }
}

}  // namespace sf
