#pragma once
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

namespace sf {

/// A reference to a component of some object that is safe to keep across steps: the
/// component's pointer, found once, with its liveness token. Get() is null as soon as
/// the component's object is removed (a removal marks it dead at once), so a stale
/// reference never reaches freed memory. Copies share the token.
template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  /// A reference to `component`, or the empty reference for null.
  explicit ComponentRef(T* component) {
    if (!component) return;
    ptr_ = component;
    life_ = component->life_;
    handle_ = component->Object().Handle();
  }
  /// The component T of `object` (found once, here), or the empty reference.
  static ComponentRef On(GameObject* object) {
    return ComponentRef(object ? object->template GetComponent<T>() : nullptr);
  }

  /// The component while its object lives, else null.
  T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  /// The handle of the object the component was on (kept after its removal).
  ObjectHandle Handle() const { return handle_; }
  void Reset() { *this = ComponentRef(); }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<ComponentLife> life_;
  ObjectHandle handle_;
};

}  // namespace sf
