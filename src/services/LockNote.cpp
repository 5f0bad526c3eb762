/*
 * Builds one hidden card at start and turns each Show into a text, a position and an age of 0;
 * Update then advances the age and Paint turns it into alpha. The age starts far beyond the
 * lifetime, so nothing runs until the first Show.
 */
#include "services/LockNote.h"

#include <algorithm>

#include "platform/render/TextLabel.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiRect.h"

namespace sf {

namespace {
constexpr Vec2 kCardSize{270, 46};
constexpr float kAboveTap = 18;  // design units between the tap and the card's lower edge
constexpr float kEdge = 6;       // the card keeps this far from the screen's sides
}  // namespace

void LockNote::Load(FieldReader& f) {
  lifetime = f.FloatIn("lifetime", lifetime, 0.2f, 10);
  // Read after the lifetime, because that is the upper limit of the fade.
  fadeTime = f.FloatIn("fadeTime", fadeTime, 0, lifetime);
  fontSize = f.FloatIn("fontSize", fontSize, 4, 96);
  color = f.GetColor("color", color);
  background = f.GetColor("background", background);
  outline = f.GetColor("outline", outline);
}

void LockNote::Start() {
  card_ = &GetScene().CreateObject("Card", &Object());
  rect_ = &card_->AddComponent<UiRect>();
  rect_->size = kCardSize;
  rect_->anchor = {0, 0};
  rect_->pivot = {0.5f, 1};
  panel_ = &card_->AddComponent<Panel>();
  panel_->blocksTouches = false;
  panel_->cornerRadius = kCardSize.y / 2;
  panel_->outlineWidth = 2;
  GameObject& text = GetScene().CreateObject("Text", card_);
  UiRect& textRect = text.AddComponent<UiRect>();
  textRect.stretch = true;
  label_ = &text.AddComponent<TextLabel>();
  label_->text = std::string(kText);
  label_->fontSize = fontSize;
  label_->bold = true;
  card_->SetActive(false);
}

// A tap near a side slides the card inwards: at x = 50 its centre goes to 270 / 2 + 6 = 141, which
// leaves 6 units on the left. Before Start there is no card and the call does nothing.
void LockNote::Show(Vec2 screenPoint, std::string_view text) {
  if (!card_) return;
  label_->text = std::string(text);
  float half = kCardSize.x / 2 + kEdge;
  float x = std::clamp(screenPoint.x, half, kDesignSize.x - half);
  float y = std::clamp(screenPoint.y - kAboveTap, kCardSize.y + kEdge, kDesignSize.y - kEdge);
  card_->SetLocalPosition({x, y, 0});
  age_ = 0;
  card_->SetActive(true);
  // Painted at once, or the card would reappear with the alpha its last fade left.
  Paint();
}

// With the defaults, age 1.35 leaves 0.25 s of the 0.5 s fade, giving 0.5. A fadeTime of 0 keeps
// it at 1 until the end.
float LockNote::Opacity() const {
  if (age_ >= lifetime) return 0;
  float left = lifetime - age_;
  return fadeTime > 0 && left < fadeTime ? left / fadeTime : 1;
}

void LockNote::Update(float dt) {
  if (!card_ || age_ >= lifetime || dt <= 0) return;
  age_ += dt;
  if (age_ >= lifetime) {
    card_->SetActive(false);
    return;
  }
  Paint();
}

void LockNote::Paint() {
  float a = Opacity();
  panel_->color = {background.r, background.g, background.b, background.a * a};
  panel_->outlineColor = {outline.r, outline.g, outline.b, outline.a * a};
  label_->color = {color.r, color.g, color.b, color.a * a};
}

}  // namespace sf
