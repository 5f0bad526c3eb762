#pragma once
#include "platform/scene/Component.h"
#include "platform/base/Math.h"

namespace sf {

/// A window or card of the UI: a rounded background that can be shown and hidden with
/// everything on it. While shown it takes the touches that land on it, so taps on a
/// menu never reach the world behind it.
class Panel : public ComponentBase<Panel> {
 public:
  static constexpr std::string_view kTypeName = "Panel";
  Color color{0.12f, 0.14f, 0.22f, 0.96f};
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;   ///< design units
  float cornerRadius = 18;  ///< design units
  bool blocksTouches = true;
  /// A touch that lands on the panel (and on no control of it) presses nothing under it
  /// and is seen through it by the readers that look through (Input::GetSeenTouch): a
  /// guide laid over a game that goes on.
  bool seeThrough = false;

  void Show();
  void Hide();
  void SetShown(bool shown);
  /// Shown and every parent shown.
  bool IsShown() const;
  void Load(FieldReader& f) override;
};

}  // namespace sf
