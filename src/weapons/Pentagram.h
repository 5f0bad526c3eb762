#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/Handle.h"
#include "weapons/Summon.h"

namespace sf {

/// A pentagram laid by a dark magic weapon, a top-level object with a trigger area of
/// its own: every fixed step it drains each ball inside it through its dark magic, below
/// the floor too (overlapping pentagrams drain a ball once each). It lives
/// darkMagicLifeTime + `timeIncrese` seconds; once its dark magic is gone it stops
/// draining and lives out its time.
///
/// Read when it starts: `timeIncrese` = the dark magic's track-2 step a level, and
/// `rangeIncrease` = the track-3 step a level, by which its scale grows.
class Pentagram : public ComponentBase<Pentagram, Summon> {
 public:
  static constexpr std::string_view kTypeName = "Pentagram";

  float timeIncrese = 0;
  float rangeIncrease = 0;
  /// The balls inside the trigger area, in the order they entered, no duplicates.
  std::vector<ObjectHandle> damagedBalls;

  void Start() override;
  void FixedUpdate(float dt) override;
  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerExit(GameObject& other) override;

 private:
  bool IsBall(const GameObject& o) const;
};

}  // namespace sf
