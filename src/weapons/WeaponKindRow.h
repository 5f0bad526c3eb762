#pragma once
#include <cstdint>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "weapons/WeaponKind.h"

/// Building blocks for the rows of WeaponKinds.cpp; nothing else includes this.
namespace sf::kind_row {

template <class Kind>
void Radius(GameObject& weapon, GameObject& ball, bool entered) {
  if (Kind* k = weapon.GetComponent<Kind>()) {
    if (entered) k->AddBallInRadius(ball);
    else k->RemoveBallFromRadius(ball);
  }
}

template <class M>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
  using Class = C;
};

/// A track whose operations are members of the kind's component on the tagged object:
/// `Track<&Laser::UpgradeDPS, &Laser::SetDPS>()`.
template <auto Upgrade, auto Set>
constexpr WeaponTrackOps Track() {
  using C = typename MemberOf<decltype(Upgrade)>::Class;
  static_assert(std::is_same_v<C, typename MemberOf<decltype(Set)>::Class>);
  return {[](GameObject& o) {
            if (C* c = o.GetComponent<C>()) (c->*Upgrade)();
          },
          [](GameObject& o, int32_t level) {
            if (C* c = o.GetComponent<C>()) (c->*Set)(level);
          }};
}

/// A track that no placed weapon takes (its level is read when objects are created).
constexpr WeaponTrackOps ReadAtCreation() { return {}; }

template <class... Types>
void Register(ComponentRegistry& registry) {
  (registry.Register<Types>(), ...);
}

}  // namespace sf::kind_row
