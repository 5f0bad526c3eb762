#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/GameObject.h"

namespace sf {

/// A reference to the component of an object that implements the interface I: what
/// ComponentRef is for a component type, for an interface a lower folder declares and
/// a higher one's component implements. Found once, reads as null once the component
/// or its object is removed.
template <class I>
class ServiceRef {
 public:
  ServiceRef() = default;
  static ServiceRef On(GameObject* object) {
    ServiceRef r;
    I* service = object ? object->GetComponent<I>() : nullptr;
    if (!service) return r;
    r.component_ = ComponentRef<Component>(dynamic_cast<Component*>(service));
    r.service_ = service;
    return r;
  }
  I* Get() const { return component_.Get() ? service_ : nullptr; }

 private:
  ComponentRef<Component> component_;
  I* service_ = nullptr;
};

}  // namespace sf
