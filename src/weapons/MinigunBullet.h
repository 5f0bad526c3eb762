#pragma once
#include <string_view>

#include "weapons/HomingBullet.h"

namespace sf {

/// A minigun's bullet, a child of its minigun: it homes on its ball at 0.2 world units
/// per fixed step, following it out of the radius; on arrival it asks the minigun for
/// its hit, if the minigun still aims at that ball, and is removed. A bullet whose ball
/// is gone is removed without a hit.
class MinigunBullet : public ComponentBase<MinigunBullet, HomingBullet> {
 public:
  static constexpr std::string_view kTypeName = "MinigunBullet";

 private:
  void Arrive() override;
};

}  // namespace sf
