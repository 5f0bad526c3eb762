#pragma once
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/Scene.h"

namespace sf {

/// The component T on the object a scene reference names, or null when the object is
/// gone or does not carry one. Missing objects are skipped, never an error.
template <class T>
T* ComponentAt(const Scene& scene, ObjectHandle h) {
  GameObject* o = scene.Get(h);
  return o ? o->GetComponent<T>() : nullptr;
}

/// Rewrites the text label a scene reference names, if it is there.
inline void SetLabelText(const Scene& scene, ObjectHandle h, std::string text) {
  if (auto* label = ComponentAt<TextLabel>(scene, h)) label->SetText(std::move(text));
}

/// The text label of `owner`'s child `child` under its child "Canvas", or null.
inline TextLabel* CanvasLabel(const GameObject& owner, std::string_view child) {
  GameObject* canvas = owner.FindChild("Canvas");
  GameObject* o = canvas ? canvas->FindChild(child) : nullptr;
  return o ? o->GetComponent<TextLabel>() : nullptr;
}

}  // namespace sf
