#pragma once
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/Input.h"
#include "platform/base/Math.h"

namespace sf {

/// Tap to shrink: a touch that begins on a ball takes half a hit point off it. Sits on
/// the object that carries UpgradeSystem, Settings and OfflineIncome, and ignores
/// touches while any of their windows is open.
///
/// The point query looks at the "Ball" layer only, so a ball is found even where it
/// overlaps a weapon's radius trigger or a weapon spot.
class InteractBalls : public ComponentBase<InteractBalls> {
 public:
  static constexpr std::string_view kTypeName = "InteractBalls";

  /// The object carrying the camera that turns screen points into world points.
  ObjectHandle cam;
  // Working values of the last handled tap.
  Touch touch;
  Vec2 touchPos;
  ObjectHandle touchHit;

  /// Scale a tap takes off a ball's width and height (half a hit point).
  static constexpr float kTapShrink = 0.005f;

  void Load(FieldReader& f) override;
  void Update(float dt) override;

 private:
  /// An upgrade menu, the settings window or the offline income window is open.
  bool WindowOpen() const;
};

}  // namespace sf
