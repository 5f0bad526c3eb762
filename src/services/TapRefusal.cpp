/*
 * Draws a frame around a refused control and runs it from one age value: Refused measures the
 * control and sets the age to 0, Update advances it and hides the frame at flashTime, and Place
 * turns it into offset and alpha.
 */
#include "services/TapRefusal.h"

#include <cmath>

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiRect.h"

namespace sf {

namespace {
constexpr float kShakeTurns = 5;  // swings of the frame over its life
constexpr float kMargin = 4;      // design units the frame stands out from the control
}  // namespace

void TapRefusal::Load(FieldReader& f) {
  flashTime = f.FloatIn("flashTime", flashTime, 0.05f, 5);
  shake = f.FloatIn("shake", shake, 0, 100);
  outlineWidth = f.FloatIn("outlineWidth", outlineWidth, 0.5f, 20);
  color = f.GetColor("color", color);
}

void TapRefusal::Start() {
  frame_ = &GetScene().CreateObject("Frame", &Object());
  UiRect& rect = frame_->AddComponent<UiRect>();
  rect.anchor = {0, 0};
  rect.pivot = {0.5f, 0.5f};
  panel_ = &frame_->AddComponent<Panel>();
  panel_->blocksTouches = false;
  panel_->color = {0, 0, 0, 0};
  panel_->outlineWidth = outlineWidth;
  frame_->SetActive(false);
}

// The box is measured once per call, so the frame does not follow a control that moves later. A
// 200 by 60 control gets a 208 by 68 frame with a corner radius of 20.4. Without a box nothing
// changes, and a frame already showing runs on.
void TapRefusal::Refused(const GameObject& control) {
  if (!frame_) return;
  auto box = UiRect::BoxOf(control);
  if (!box) return;
  UiRect* rect = frame_->GetComponent<UiRect>();
  rect->size = box->size + Vec2{2 * kMargin, 2 * kMargin};
  panel_->cornerRadius = std::min(rect->size.x, rect->size.y) * 0.3f;
  center_ = box->Center();
  age_ = 0;
  frame_->SetActive(true);
  Place();
}

void TapRefusal::Update(float dt) {
  if (!frame_ || age_ >= flashTime || dt <= 0) return;
  age_ += dt;
  if (age_ >= flashTime) {
    frame_->SetActive(false);
    return;
  }
  Place();
}

void TapRefusal::Place() {
  // Stays below 1, because Update hides the frame instead of placing it once flashTime is reached.
  float t = age_ / flashTime;
  // A damped shake over the control, fading out.
  float dx = shake * (1 - t) * std::sin(t * kShakeTurns * 2 * 3.14159265f);
  frame_->SetLocalPosition({center_.x + dx, center_.y, 0});
  panel_->outlineColor = {color.r, color.g, color.b, color.a * (1 - t * t)};
}

}  // namespace sf
