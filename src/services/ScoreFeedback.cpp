/*
 * Recycles a fixed set of labels. ShowMoney either adds to a young figure with the same key or
 * claims a slot, Update ages the live ones and frees them at the end of their life, and Place
 * derives height, alpha and size from the age. Start must have filled the slots before anything
 * can show.
 */
#include "services/ScoreFeedback.h"

#include <algorithm>
#include <string>

#include "services/Texts.h"
#include "platform/render/Camera.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sf {

namespace {
constexpr int kSortingOrder = 60;  // above balls, weapons and their labels
}

void ScoreFeedback::Load(FieldReader& f) {
  poolSize = f.Int("poolSize", poolSize);
  if (poolSize < 1 || poolSize > 512) f.Fail("poolSize", "must be from 1 to 512");
  lifetime = f.FloatIn("lifetime", lifetime, 0.05f, 10);
  rise = f.FloatIn("rise", rise, 0, 10);
  mergeWindow = f.FloatIn("mergeWindow", mergeWindow, 0, 10);
  fontSize = f.FloatIn("fontSize", fontSize, 0.01f, 10);
  shadowColor = f.GetColor("shadowColor", shadowColor);
}

void ScoreFeedback::Start() {
  camera_ = ComponentRef<Camera>(FindMainCamera(GetScene()));
  slots_.reserve(size_t(poolSize));
  for (int i = 0; i < poolSize; ++i) {
    GameObject& o = GetScene().CreateObject("Figure", &Object());
    TextLabel& label = o.AddComponent<TextLabel>();
    label.fontSize = fontSize;
    label.bold = true;
    label.shadowColor = shadowColor;
    label.sortingOrder = kSortingOrder;
    label.visible = false;
    label.text.reserve(16);
    slots_.push_back(Slot{.label = &label, .object = &o});
  }
}

// A merge leaves the figure's age, place and colour alone, so the window counts from the first
// score: with 0.35 s, scores at 0, 0.2 and 0.4 s give one figure for the first two and a new one
// for the third. The negated test also turns away NaN.
void ScoreFeedback::ShowMoney(double value, Vec2 worldPoint, Color color, uint64_t mergeKey) {
  if (slots_.empty() || !(value > 0)) return;
  if (mergeKey != 0)
    for (Slot& s : slots_)
      if (s.active && s.key == mergeKey && s.age < mergeWindow) {
        s.value += value;
        s.label->SetText("+$" + MoneyText(s.value));
        return;
      }
  Slot& s = FreeOrOldest();
  // The label and object stay with the slot; everything else is overwritten, and the rising serial
  // marks it as the newest.
  s = Slot{s.label, s.object, value, worldPoint, color, mergeKey, 0, true, ++shown_};
  s.label->SetText("+$" + MoneyText(value));
  Place(s);
}

ScoreFeedback::Slot& ScoreFeedback::FreeOrOldest() {
  Slot* oldest = &slots_.front();
  for (Slot& s : slots_) {
    if (!s.active) return s;
    if (s.serial < oldest->serial) oldest = &s;
  }
  return *oldest;
}

void ScoreFeedback::Update(float dt) {
  if (dt <= 0) return;
  for (Slot& s : slots_) {
    if (!s.active) continue;
    s.age += dt;
    if (s.age >= lifetime) {
      s.active = false;
      s.label->visible = false;
      continue;
    }
    Place(s);
  }
}

void ScoreFeedback::Place(Slot& s) {
  float t = s.age / lifetime;
  // Eases out: quick to leave the finish, slowing as it fades.
  float climb = rise * (1 - (1 - t) * (1 - t));
  Vec2 p{s.origin.x, s.origin.y + climb};
  // Fully opaque for the first half, then fading out.
  float alpha = t < 0.5f ? 1 : 1 - (t - 0.5f) * 2;
  Color c = s.color;
  // Replaces the alpha the caller's colour came with, whereas the shadow's own alpha is scaled.
  c.a = alpha;
  s.label->color = c;
  s.label->shadowColor = {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * alpha};
  // A short pop as the figure appears.
  s.label->fontSize = fontSize * (t < 0.1f ? 0.8f + 2 * t : 1.0f);
  s.object->SetWorldPosition({p.x, p.y, 0});
  // Tested at each placing, since the figure climbs and the view may move; a hidden figure keeps
  // its slot and goes on ageing.
  s.label->visible = OnScreen(p);
}

bool ScoreFeedback::OnScreen(Vec2 p) const {
  const Camera* cam = camera_.Get();
  if (!cam) return true;
  Vec2 c = cam->ViewCenter();
  float halfH = cam->orthographicSize + fontSize;
  float halfW = cam->orthographicSize * cam->viewport.x / cam->viewport.y + fontSize * 3;
  return std::abs(p.x - c.x) <= halfW && std::abs(p.y - c.y) <= halfH;
}

int ScoreFeedback::ActiveCount() const {
  return int(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.active; }));
}

// Two live figures can share a key once the window has passed; the first in slot order answers.
double ScoreFeedback::ValueUnder(uint64_t mergeKey) const {
  for (const Slot& s : slots_)
    if (s.active && s.key == mergeKey) return s.value;
  return 0;
}

}  // namespace sf
