#pragma once
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Handle.h"
#include "weapons/WeaponPart.h"

namespace sf {

class Summoner;

/// What the summons of a summoner share (the hive's bee, the dark magic's pentagram):
/// a top-level object linked back to the weapon that summoned it, which deals its
/// drain, and a life of limited time.
class Summon : public WeaponPart {
 public:
  /// Seconds left to live.
  float lifeTime = 0;
  /// The weapon that summoned it.
  ObjectHandle summoner;

  void SetSummoner(GameObject& weapon);

 protected:
  Summon() = default;
  /// The summoner while it lives, else null.
  Summoner* Owner() const { return summoner_.Get(); }

 private:
  ComponentRef<Summoner> summoner_;
};

}  // namespace sf
