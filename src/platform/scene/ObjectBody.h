#pragma once
#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"

namespace sf {

/// The physics layer's one way into an object: the body it keeps there, its
/// bookkeeping flags, and the write-back of a dynamic body's pose into the local
/// transform. Nothing else of the object is open to the physics.
class ObjectBody {
 public:
  static void* Body(const GameObject& o) { return o.body_; }
  /// Its static colliders sit on a body shared with its siblings.
  static bool IsShared(const GameObject& o) { return o.sharedBody_; }
  /// Gives the object its body, counting it in the body counts up the hierarchy.
  static void Attach(GameObject& o, void* body, bool shared) {
    o.body_ = body;
    o.sharedBody_ = shared;
    o.AddBodiesBelow(1);
  }
  static void Detach(GameObject& o) {
    o.sharedBody_ = false;
    o.body_ = nullptr;
    o.AddBodiesBelow(-1);
  }
  /// The body must follow the object's transform at the next step.
  static bool IsDirty(const GameObject& o) { return o.physicsDirty_; }
  /// Marks it dirty; false if it already was.
  static bool MarkDirty(GameObject& o) {
    if (o.physicsDirty_) return false;
    o.physicsDirty_ = true;
    return true;
  }
  static void ClearDirty(GameObject& o) { o.physicsDirty_ = false; }
  /// A collider's size or the object's scale changed: the shapes are rebuilt.
  static void MarkResized(GameObject& o) { o.scaleDirty_ = true; }
  /// Whether the shapes need rebuilding, clearing the mark.
  static bool TakeResized(GameObject& o) {
    bool resized = o.scaleDirty_;
    o.scaleDirty_ = false;
    return resized;
  }
  /// Whether the object moved or turned in the world (not only its own scale changed),
  /// clearing the mark.
  static bool TakeMoved(GameObject& o) {
    bool moved = o.poseDirty_;
    o.poseDirty_ = false;
    return moved;
  }
  /// A dynamic body drives its object: the position in its parent's frame and the
  /// turn about z; the rest of the transform stays as it is.
  static void SetPoseFromBody(GameObject& o, Vec2 localPosition, float localRotation) {
    o.localPosition_.x = localPosition.x;
    o.localPosition_.y = localPosition.y;
    o.localEuler_.z = localRotation;
    o.DropFrames();
  }
};

}  // namespace sf
