/*
 * Turns queued pointer and key reports into the state the game reads for one frame. The reporting
 * calls only append to queues; NewFrame replays them in arrival order, moves each touch through
 * its phases and drops it one frame after it ended. Marks set afterwards hide touches from the
 * counting and indexed readers, so they must come before the world reads.
 */
#include "platform/Input.h"

#include <algorithm>
#include <cassert>

namespace sf {

int Input::TouchCount() const {
  return int(std::count_if(touches_.begin(), touches_.end(), [](const Touch& t) { return !t.overUi; }));
}

// The index counts only touches that are not over UI: with a UI touch first and a world touch
// second, GetTouch(0) gives the second. An index out of range gives a shared default touch.
const Touch& Input::GetTouch(int i) const {
  for (const Touch& t : touches_) {
    if (t.overUi) continue;
    if (i-- == 0) return t;
  }
  static const Touch none{};
  return none;
}

int Input::SeenTouchCount() const {
  return int(std::count_if(touches_.begin(), touches_.end(), [](const Touch& t) { return !t.overUi || t.seeThrough; }));
}

const Touch& Input::GetSeenTouch(int i) const {
  for (const Touch& t : touches_) {
    if (t.overUi && !t.seeThrough) continue;
    if (i-- == 0) return t;
  }
  static const Touch none{};
  return none;
}

void Input::PointerDown(int id, Vec2 p) { pending_.push_back({Pending::Down, id, p}); }
void Input::PointerMove(int id, Vec2 p) { pending_.push_back({Pending::Move, id, p}); }
void Input::PointerUp(int id, Vec2 p) { pending_.push_back({Pending::Up, id, p}); }

void Input::MarkOverUi(int id) {
  for (Touch& t : touches_)
    if (t.id == id) t.overUi = true;
}

void Input::MarkSeeThrough(int id) {
  for (Touch& t : touches_)
    if (t.id == id) t.overUi = t.seeThrough = true;
}

void Input::KeyDown(std::string_view key) { pendingKeys_.emplace_back(key); }

bool Input::KeyPressed(std::string_view key) const {
  return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void Input::NewFrame() {
  keys_.clear();
  keys_.swap(pendingKeys_);
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
  for (const Pending& p : pending_) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == p.id; });
    switch (p.kind) {
      case Pending::Down:
        // A Down for an id still in the list is ignored, so an id appears there at most once.
        if (it == touches_.end()) touches_.push_back(Touch{p.id, TouchPhase::Began, p.position, false});
        break;
      case Pending::Move:
        if (it != touches_.end() && it->position != p.position) {
          it->position = p.position;
          // A touch that moves in the frame it began stays Began, so readers do not miss the
          // press.
          if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        }
        break;
      case Pending::Up:
        // A touch that began and ended within one frame is still seen as Began for
        // that frame and Ended on the next, so a quick tap is never lost.
        if (it != touches_.end()) {
          it->position = p.position;
          if (it->phase == TouchPhase::Began) {
            pendingUps_.push_back(p);
          } else {
            it->phase = TouchPhase::Ended;
          }
        }
        break;
    }
  }
  pending_.clear();
  // Releases held back above become the head of the next frame's queue, ahead of later reports.
  pending_.swap(pendingUps_);
}

}  // namespace sf
