#pragma once
#include "platform/scene/GameObject.h"

namespace sf {

/// A window that, while shown, keeps taps from reaching the balls and weapons behind
/// it. The windows implement it; the tap handlers ask the object that carries the
/// windows without knowing which windows there are, so the rules need not reach up to
/// the window code.
class WindowPanel {
 public:
  virtual ~WindowPanel() = default;
  virtual bool WindowShown() const = 0;
};

/// Whether any window on `object` is shown (removed components do not count).
inline bool AnyWindowShown(const GameObject& object) {
  for (const auto& c : object.Components())
    if (auto* w = dynamic_cast<const WindowPanel*>(c.get()); w && !c->IsRemoved() && w->WindowShown()) return true;
  return false;
}

}  // namespace sf
