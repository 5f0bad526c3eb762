#include "core/HitPointSpacing.h"

#include <algorithm>

#include "core/BallSystem.h"
#include "core/Catalogue.h"
#include "platform/TextBounds.h"
#include "platform/render/Camera.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/Engine.h"
#include "platform/physics/Physics.h"

namespace sf {

namespace {

bool Meet(const UiBox& a, const UiBox& b, float slack) {
  return std::min(a.Max().x, b.Max().x) - std::max(a.min.x, b.min.x) > slack &&
         std::min(a.Max().y, b.Max().y) - std::max(a.min.y, b.min.y) > slack;
}

}  // namespace

void HitPointSpacing::Update(float) {
  auto* balls = Object().GetComponent<BallSystem>();
  const Camera* camera = FindMainCamera(GetScene());
  if (!balls || !camera) return;
  const DisplayScale* display = GetEngine().Find<DisplayScale>();
  float pixelsPerUnit = display ? display->pixelsPerUnit : 1;
  int ballLayer = GetEngine().Physics().LayerFromName(names::kBallLayer);
  const UiBox screen{{0, 0}, camera->viewport};
  kept_.clear();
  // Balls are their level's children, oldest first.
  for (ObjectHandle level : balls->levels) {
    GameObject* l = GetScene().Get(level);
    if (!l || !l->ActiveInHierarchy()) continue;
    for (ObjectHandle h : l->Children()) {
      GameObject* ball = GetScene().Get(h);
      if (!ball || !ball->ActiveSelf() || ball->Layer() != ballLayer) continue;
      GameObject* canvas = ball->FindChild(names::kCanvas);
      GameObject* hp = canvas ? canvas->FindChild(names::kHP) : nullptr;
      auto* label = hp ? hp->GetComponent<TextLabel>() : nullptr;
      if (!label) continue;
      label->visible = true;
      std::optional<TextBounds> drawn = TextBounds::Of(*hp, camera, pixelsPerUnit);
      if (!drawn || !Meet(drawn->rect, screen, 0)) continue;
      bool crowded = std::any_of(kept_.begin(), kept_.end(), [&](const UiBox& k) { return Meet(k, drawn->rect, kSlack); });
      if (crowded) label->visible = false;
      else kept_.push_back(drawn->rect);
    }
  }
}

}  // namespace sf
