#pragma once
#include <string_view>

#include "weapons/HomingBullet.h"

namespace sf {

/// A gun's bullet, a child of its gun. It homes on its ball at 0.2 world units per
/// fixed step, following it out of the gun's radius; on arrival it asks the gun to deal
/// its hit, if the gun still aims at that ball, and is removed. A bullet whose ball is
/// gone is removed without a hit.
class GunBullet : public ComponentBase<GunBullet, HomingBullet> {
 public:
  static constexpr std::string_view kTypeName = "GunBullet";

 private:
  void Arrive() override;
};

}  // namespace sf
