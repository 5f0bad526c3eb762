#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/scene/Handle.h"
#include "platform/base/Math.h"
#include "platform/ui/UiRect.h"

namespace sf {

class Camera;
class SceneContext;
class GameObject;
class Input;
class Scene;

/// One UI object met by a walk, in drawing order (parents before children, earlier
/// siblings first; later means on top).
struct UiVisit {
  GameObject* object;
  UiBox box;
  UiBox clip;      ///< what scrolling areas above it leave visible
  float alpha;     ///< below 1 under a disabled button
};

/// Routes touches to UI controls before the world sees them: a touch that begins on a
/// shown control that takes touches is marked as the UI's (Input::MarkOverUi), so
/// TouchCount() and GetTouch() leave it out. Buttons fire on release inside the
/// button the touch began on; drags beyond a scrolling area's threshold scroll it
/// instead. The engine runs this after the frame's touches are known and before any
/// component's frame callback.
class UiSystem {
 public:
  explicit UiSystem(SceneContext& context) : context_(context) {}

  void ProcessInput(Input& input);

  /// The top-most shown control under a screen point that takes touches, or null.
  GameObject* ControlAt(Vec2 screen) const;
  /// Every shown UI object in drawing order, boxes laid out top-down.
  static void Walk(const Scene& scene, const std::function<void(const UiVisit&)>& visit);
  /// Where a tap on the object lands: the centre of a UI object's box, or a world
  /// object's position through `camera` (null: the main camera).
  static std::optional<Vec2> ScreenPointOf(const GameObject& obj, const Camera* camera = nullptr);

  /// Touches currently held by a control.
  size_t ActivePresses() const { return presses_.size(); }

 private:
  struct Press {
    int touchId;
    ObjectHandle button;
    ObjectHandle scroll;
    Vec2 start;
    Vec2 last;
    bool dragging = false;
  };
  void Begin(Input& input, int touchId, Vec2 pos);
  void Move(Press& press, Vec2 pos);
  void End(Press& press, Vec2 pos);
  SceneContext& context_;
  std::vector<Press> presses_;
};

}  // namespace sf
