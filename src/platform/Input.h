#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"

namespace sf {

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// One finger (or the left mouse button). Positions are screen points in design units,
/// origin at the top left, y growing downwards.
struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
  /// The touch began on a shown UI control: it belongs to the control, not the world.
  bool overUi = false;
  /// The touch began on a see-through panel (over UI, yet pressing no control there):
  /// the readers that look through such a panel still see it (GetSeenTouch).
  bool seeThrough = false;
};

/// Touch state of the current frame. A backend (or a test) reports pointer changes;
/// NewFrame turns them into the phases the game reads.
class Input {
 public:
  /// Touches that reach the world (not those that began on a UI control).
  int TouchCount() const;
  /// The i-th touch that reaches the world, in the order the fingers went down.
  const Touch& GetTouch(int i) const;
  /// Touches that reach the world, and those that began on a see-through panel: for a
  /// reader that acts under a guide laid over the game (the others wait).
  int SeenTouchCount() const;
  const Touch& GetSeenTouch(int i) const;
  /// Every touch, UI ones included.
  const std::vector<Touch>& AllTouches() const { return touches_; }

  // --- Backend side -----------------------------------------------------------------
  void PointerDown(int id, Vec2 position);
  void PointerMove(int id, Vec2 position);
  void PointerUp(int id, Vec2 position);
  /// Call once per frame before the game reads touches: ended touches leave, began
  /// touches become stationary, moved touches settle, and queued changes apply.
  void NewFrame();
  /// Marks a touch as taken by a UI control.
  void MarkOverUi(int id);
  /// Marks a touch as landed on a see-through panel: over UI, still seen through it.
  void MarkSeeThrough(int id);
  /// A key went down ("Escape", "M"); the game sees it in the next frame.
  void KeyDown(std::string_view key);

  /// Forgets this frame's keys: a covering overlay has taken them.
  void DropKeys() { keys_.clear(); }

  /// Whether the key went down in this frame.
  bool KeyPressed(std::string_view key) const;

 private:
  struct Pending { enum { Down, Move, Up } kind; int id; Vec2 position; };
  std::vector<Touch> touches_;
  std::vector<Pending> pending_;
  std::vector<Pending> pendingUps_;
  std::vector<std::string> keys_;
  std::vector<std::string> pendingKeys_;
};

}  // namespace sf
