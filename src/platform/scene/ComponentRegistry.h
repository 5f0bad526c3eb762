#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace sf {

/// The component types scene data may name, by type name. Each folder registers its
/// own (the engine's in EngineComponents.h, and the game folders' equivalents).
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  template <class T>
  void Register() {
    factories_[std::string(T::kTypeName)] = [] { return std::make_unique<T>(); };
  }
  void Register(std::string name, Factory f) { factories_[std::move(name)] = std::move(f); }
  /// Null for a name that is not registered.
  std::unique_ptr<Component> Create(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
  }
  bool Contains(std::string_view name) const { return factories_.find(name) != factories_.end(); }
  /// A type the game holds once: a scene that loads it twice outside the templates is
  /// a load error.
  template <class T>
  void RegisterOnePerScene() {
    Register<T>();
    onePerScene_.insert(std::string(T::kTypeName));
  }
  bool IsOnePerScene(std::string_view name) const { return onePerScene_.find(name) != onePerScene_.end(); }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
  std::set<std::string, std::less<>> onePerScene_;
};

}  // namespace sf
