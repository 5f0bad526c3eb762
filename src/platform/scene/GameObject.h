#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/TransformFrame.h"
#include "platform/base/Math.h"

namespace sf {

class Engine;
class Scene;

/// A node of the scene: name, tag, layer, active flag, parent and children, a transform
/// (local position, Euler angles in degrees, scale) and components.
///
/// Never keep a GameObject* across steps: keep its Handle() and resolve it through the
/// Scene, which answers null once the object is gone.
class alignas(64) GameObject {
 public:
  GameObject(Scene& scene, ObjectHandle handle) : scene_(&scene), handle_(handle) {
    static_assert(kCallbackCollisionExit < 0x100, "callbackMask_ holds one byte");
  }
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  ObjectHandle Handle() const { return handle_; }
  Scene& GetScene() const { return *scene_; }
  Engine& GetEngine() const;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  /// Exact, case-sensitive comparison.
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  /// False from the moment the object was removed (it then gets no callbacks).
  bool IsAlive() const { return alive_; }
  bool IsTemplate() const { return isTemplate_; }
  bool ActiveSelf() const { return active_; }
  /// Active and every ancestor active (kept up to date as objects are switched and
  /// moved, so asking costs nothing).
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Hierarchy.
  GameObject* Parent() const;
  ObjectHandle ParentHandle() const { return parent_; }
  const std::vector<ObjectHandle>& Children() const { return children_; }
  /// The first direct child with this name, or null.
  GameObject* FindChild(std::string_view name) const;
  /// Re-parents this object (null: top level) keeping its world position.
  void SetParent(GameObject* parent);

  // Transform.
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  /// Euler angles in degrees; only z turns the object in the plane.
  Vec3 LocalEuler() const { return localEuler_; }
  void SetLocalEuler(Vec3 e);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 p);
  /// World rotation about z in degrees.
  float WorldRotation() const;
  /// WorldPosition() and WorldRotation() together, the chain looked at once.
  void WorldPose(Vec3& position, float& rotation) const;
  void SetWorldRotation(float degrees);
  /// Product of the local scales from the root down (x and y).
  Vec2 LossyScale() const;
  /// Maps a point from this object's local space into world space.
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  // Components.
  /// Attaches `c`; on a live object it is created at once and started before the next
  /// fixed step. Adding to an object that was removed gives a component dead at once.
  Component& AddComponent(std::unique_ptr<Component> c);
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  /// The first component of type T, skipping components taken off with Remove().
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsRemoved()) return t;
    return nullptr;
  }
  /// Looks on this object first, then depth-first through its children.
  template <class T>
  T* GetComponentInChildren() const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  uint32_t CallbackMask() const { return callbackMask_; }

 private:
  friend class Scene;
  friend class ObjectBody;  // the physics layer's door (ObjectBody.h)
  /// `moved`: false only for the object whose own scale changed, which stays where it is.
  void MarkTransformChanged(bool scaleChanged, bool moved = true);
  /// The z of WorldPosition(), without working out x and y.
  float WorldZ() const;
  /// Adds `delta` to the body count of this object and every ancestor.
  void AddBodiesBelow(int delta);
  /// This object's chain of transforms taken apart, made when first asked and kept
  /// until something on the chain changes; null for a chain deeper than a frame holds.
  /// A frame is valid only while its parent's is, so a change stops at a subtree whose
  /// frames are already gone.
  const TransformFrame* Frame() const;
  /// A transform on this object's chain changed: its frame and those below it go.
  void DropFrames() {
    if (frameValid_) DropFramesBelow();
  }
  void DropFramesBelow();
  /// Recomputes the cached hierarchy flag from the parent's, down the subtree where it
  /// changed (everywhere with `force`).
  void RefreshActiveInHierarchy(bool force);

  // What the per-step walks over every ball read and write (the hierarchy flags,
  // the parent, the transform, the body count) fills the object's first cache line
  // and nothing else does: the object is aligned to it, so one ball costs one line
  // per walk. Names, tags, lists and the physics body come after.
  Scene* scene_;
  ObjectHandle parent_;
  bool active_ : 1 = true;
  bool activeInHierarchy_ : 1 = true;
  bool alive_ : 1 = true;
  bool isTemplate_ : 1 = false;
  // Physics bookkeeping, kept by the physics layer through ObjectBody.
  bool physicsDirty_ : 1 = false;
  bool scaleDirty_ : 1 = false;
  bool poseDirty_ : 1 = false;  // moved or turned (not just scaled) since the physics looked
  bool sharedBody_ : 1 = false;  // its static colliders sit on a body shared with siblings
  mutable bool frameValid_ : 1 = false;  // frame_ holds the chain as it is
  uint8_t callbackMask_ = 0;
  // Objects in this subtree (itself included) with a physics body: a moved object
  // whose subtree holds none has nothing to tell the physics, and its children are
  // not visited.
  int bodiesBelow_ = 0;
  Vec3 localPosition_;
  Vec3 localEuler_;
  Vec3 localScale_{1, 1, 1};
  int layer_ = 0;
  ObjectHandle handle_;
  void* body_ = nullptr;
  std::vector<ObjectHandle> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::string name_;
  std::string tag_;
  mutable std::unique_ptr<TransformFrame> frame_;
};

}  // namespace sf

#include "platform/scene/Scene.h"

namespace sf {
// Inline: every transform walk up the hierarchy asks it once per level.
inline GameObject* GameObject::Parent() const { return scene_->GetEvenIfDying(parent_); }
template <class T>
T* GameObject::GetComponentInChildren() const {
  if (auto* t = GetComponent<T>()) return t;
  for (ObjectHandle h : children_)
    if (GameObject* c = scene_->Get(h))
      if (auto* t = c->GetComponentInChildren<T>()) return t;
  return nullptr;
}
template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out) const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (ObjectHandle h : children_)
    if (GameObject* c = scene_->Get(h)) c->GetComponentsInChildren(out);
}
}  // namespace sf
