#pragma once
#include <string_view>

namespace sf {

class FieldReader;
class GameObject;

/// The physics world as the scene layer sees it: what objects and the loader tell the
/// world about bodies, and the little they ask of it. The physics layer implements
/// it, so the scene never includes the physics (which builds on the scene).
class SceneBodies {
 public:
  /// (Re)builds the object's body before its next use (a collider or rigid body came).
  virtual void QueueBody(GameObject& obj) = 0;
  /// The object got a component that hears collision stays.
  virtual void WatchStays(GameObject& obj) = 0;
  /// The object's transform or a collider's shape changed.
  virtual void MarkDirty(GameObject& obj) = 0;
  /// Takes the object's body away; the leaves it causes go into the event buffer.
  virtual void DestroyBody(GameObject& obj) = 0;
  /// The object's body follows its object switched on or off in the hierarchy.
  virtual void SetActiveState(GameObject& obj, bool enabled) = 0;
  virtual void OnLayerChanged(GameObject& obj) = 0;
  /// Builds every queued body now.
  virtual void CreatePendingBodies() = 0;
  /// Delivers the buffered trigger and contact events to components.
  virtual void DispatchEvents() = 0;
  virtual bool IsDispatching() const = 0;
  /// -1 for a name that is not a layer.
  virtual int LayerFromName(std::string_view name) const = 0;
  /// Reads a scene file's "physics" section (gravity, layers, ignored layer pairs);
  /// the caller finishes the reader.
  virtual void LoadSettings(FieldReader& fields) = 0;

 protected:
  ~SceneBodies() = default;
};

}  // namespace sf
