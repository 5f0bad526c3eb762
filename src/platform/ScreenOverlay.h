#pragma once
#include "platform/Input.h"

namespace sf {

/// Something the platform shows over the whole game, such as a rewarded video. It runs
/// on real time (it goes on while game time stands still), sees the frame's touches
/// before the UI does, and while it covers the screen no touch reaches the UI or the
/// world.
class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  /// Once per frame, after the frame's touches are known, with the frame's real length.
  virtual void RealFrame(float realSeconds, const Input& input) = 0;
  /// Whether it covers the screen now (it then takes every touch).
  virtual bool Covers() const = 0;
};

}  // namespace sf
