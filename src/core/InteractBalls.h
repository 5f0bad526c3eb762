#pragma once
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/Input.h"
#include "platform/base/Math.h"

namespace sf {

/// Tap to shrink: a touch that begins on a ball, or within a fingertip of one, takes half
/// a hit point off it; of several balls in reach the nearest one. Sits on
/// the object that carries the windows (UpgradeSystem, Settings and OfflineIncome,
/// each a WindowPanel), and ignores touches while any of them is open.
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
  /// How far outside a ball a tap still reaches it, in design units (540 x 960): a
  /// fingertip's width, so a small moving ball can be caught.
  static constexpr float kTouchReach = 24;

  void Load(FieldReader& f) override;
  void Update(float dt) override;

 private:
  /// An upgrade menu, the settings window or the offline income window is open.
  bool WindowOpen() const;
};

}  // namespace sf
