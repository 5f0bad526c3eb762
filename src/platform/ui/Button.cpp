/*
 * Counts clicks on a UI button and carries them out. An enabled click runs the code listeners
 * first and then the bindings loaded from data; a disabled one runs only the refused bindings.
 * Load fills both binding lists through ReadActions, and RunBindings looks up their target handles
 * at click time, passing each action to the target's UiActionReceiver components.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/base/Log.h"

namespace sf {

namespace {
Picture DefaultButtonPicture() {
  PicturePart p;
  p.shape = SpriteShape::RoundedBox;
  p.size = {1, 1};
  p.cornerRadius = 0.18f;
  p.color = {0.25f, 0.55f, 0.95f, 1};
  p.outlineColor = {0.13f, 0.33f, 0.68f, 1};
  p.outlineWidth = 0.05f;
  return Picture::Single(p);
}
}  // namespace

Button::Button() : picture(DefaultButtonPicture()) {}

// Ids count up and are not reused, so an old id cannot remove a newer listener. An entry with an
// owner is skipped once that object is gone; a null owner sets no such condition.
int Button::AddListener(Listener listener, ObjectHandle owner) {
  listeners_.push_back({nextId_, std::move(listener), owner});
  return nextId_++;
}

void Button::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void Button::RemoveAllListeners() { listeners_.clear(); }

void Button::Click() {
  if (!enabled_) {
    refusals_++;
    RunBindings(Object(), refusedBindings_);
    return;
  }
  clicks_++;
  // A listener may change the list; run over a copy and skip what was removed.
  std::vector<Entry> snapshot = listeners_;
  Scene& scene = GetScene();
  for (const Entry& e : snapshot) {
    // Checked against the live list, so a listener removed by an earlier one does not run. One
    // added during the click waits for the next.
    bool stillThere = std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& l) { return l.id == e.id; });
    if (!stillThere) continue;
    if (e.owner && !scene.Exists(e.owner)) continue;
    e.fn();
  }
  RunBindings(Object(), bindings_);
}

void Button::RunBindings(const GameObject& self, const std::vector<Binding>& bindings) {
  for (size_t i = 0; i < bindings.size(); ++i) {
    GameObject* target = self.GetScene().Get(bindings[i].target);
    if (!target) continue;
    bool handled = false;
    const std::string& only = bindings[i].action.component;
    for (const auto& c : target->Components()) {
      if (!only.empty() && c->TypeName() != only) continue;
      // The call stands left of the || so that each matching receiver gets the action, even after
      // another has handled it.
      if (auto* r = dynamic_cast<UiActionReceiver*>(c.get()))
        handled = r->OnUiAction(bindings[i].action) || handled;
    }
    if (!handled)
      Log::Warning("button '" + self.Name() + "': nothing on '" + target->Name() + "' answers '" +
                   bindings[i].action.action + "'");
  }
}

// Current values serve as defaults, so a field left out keeps what the button already has.
void Button::Load(FieldReader& f) {
  picture = ReadPicture(f, "picture", picture);
  color = f.GetColor("color", color);
  pressedColor = f.GetColor("pressedColor", pressedColor);
  disabledColor = f.GetColor("disabledColor", disabledColor);
  caption = f.String("caption", caption);
  captionColor = f.GetColor("captionColor", captionColor);
  captionSize = f.Float("captionSize", captionSize);
  if (captionSize <= 0) f.Fail("captionSize", "must be above 0");
  captionBold = f.Bool("captionBold", captionBold);
  enabled_ = f.Bool("enabled", enabled_);
  ReadActions(f, "actions", bindings_, actions_);
  ReadActions(f, "refusedActions", refusedBindings_, refusedActions_);
}

// A missing field leaves both lists as they were, while an empty list clears them. Both keep the
// data's order, so an index means the same action in each.
void Button::ReadActions(FieldReader& f, std::string_view field, std::vector<Binding>& bindings,
                         std::vector<UiAction>& actions) {
  const std::string name(field);
  const nlohmann::json* list = f.Raw(name);
  if (!list) return;
  if (!list->is_array()) f.Fail(name, "expected a list of {target, action, value}");
  // Sized once: the pending references point into this vector until resolved.
  bindings.assign(list->size(), Binding{});
  actions.clear();
  for (size_t i = 0; i < list->size(); ++i) {
    FieldReader a = f.Nested((*list)[i], "field '" + name + "'[" + std::to_string(i) + "]");
    UiAction& act = bindings[i].action;
    if (const nlohmann::json* t = a.Raw("target"); t && t->is_string()) act.target = t->get<std::string>();
    act.action = a.String("action");
    // The check holds its own copy of the action name because it can run after this loop has moved
    // on.
    a.Ref("target", bindings[i].target, [name = act.action](const GameObject& target) {
      for (const auto& c : target.Components())
        if (auto* r = dynamic_cast<const UiActionReceiver*>(c.get()); r && r->AnswersUiAction(name))
          return std::string();
      return "nothing on '" + target.Name() + "' answers the action '" + name + "'";
    });
    // hasValue tells an explicit 0 from no value at all.
    if (a.Has("value")) {
      act.value = a.Int("value");
      act.hasValue = true;
    }
    act.text = a.String("text", "");
    act.component = a.String("component", "");
    a.Finish();
    actions.push_back(act);
  }
}

}  // namespace sf
