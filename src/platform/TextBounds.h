#pragma once
#include <optional>

#include "platform/ui/UiRect.h"

namespace sf {

class Camera;
class GameObject;
class TextLabel;

/// How many window pixels show one design unit (the letterbox's scale). World labels
/// keep a floor in window pixels, so their size in design units depends on it. The
/// window backend provides it as an engine service; without one (headless) it is 1.
struct DisplayScale {
  float pixelsPerUnit = 1;
};

/// Where an object's text is drawn, as the drawers place it: a screen label in its
/// control's box (shrunk to the box's width when too long), a button's caption centred
/// on the button, a world label on its object as the main camera shows it (fitted to
/// its width, then held at its floor in window pixels).
struct TextBounds {
  /// The band the glyphs cover, in design units: the line's width, from the capitals'
  /// top to the descenders' foot (an upright box around turned text).
  UiBox rect;
  /// The size the text is drawn at, in design pixels.
  float fontSize = 0;

  /// None when the object draws no text (no label or caption, an empty or hidden one,
  /// or a world label with no main camera to show it).
  static std::optional<TextBounds> Of(const GameObject& object, const Camera* mainCamera, float pixelsPerUnit);
  /// The same for `label` on `object` known to lie outside the UI (a world label), so
  /// the climb through its parents for a UI box is skipped: asked every frame of every
  /// ball on the course in view.
  static std::optional<TextBounds> OfWorldLabel(const TextLabel& label, const GameObject& object,
                                                const Camera& mainCamera, float pixelsPerUnit);
};

}  // namespace sf
