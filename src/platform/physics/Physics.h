#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneBodies.h"
#include "platform/base/Math.h"

class b2Body;

namespace sf {

class Engine;
class GameObject;
class SceneContext;

enum class BodyType { Static, Kinematic, Dynamic };

/// Makes its object a physics body. An object with colliders and no RigidBody is a
/// static body. A kinematic body follows its object's transform (moving it pushes what
/// it touches); a dynamic body drives its object's transform.
class RigidBody : public ComponentBase<RigidBody> {
 public:
  static constexpr std::string_view kTypeName = "RigidBody";
  BodyType type = BodyType::Dynamic;
  float gravityScale = 1.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.0f;
  bool fixedRotation = false;
  /// Continuous collision against other moving bodies too (costly; for fast bodies).
  bool bullet = false;

  Vec2 Velocity() const;
  void SetVelocity(Vec2 v);
  float AngularVelocity() const;  ///< degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  void ApplyImpulse(Vec2 impulse);
  bool IsAwake() const;
  void Load(FieldReader& f) override;
  bool MakesBody() const final { return true; }
};

enum class ColliderShape { Circle, Box, Polygon, Capsule };

/// Base of the four collider kinds. Sizes are in the object's local units and follow
/// its scale: a ball's circle shrinks with the ball. A trigger reports enter and leave
/// instead of colliding. Size and offset may be changed at run time.
class Collider : public Component {
 public:
  Collider* AsCollider() final { return this; }
  bool MakesBody() const final { return true; }
  ColliderShape Shape() const { return shape_; }
  bool isTrigger = false;
  float density = 1.0f;
  float friction = 0.3f;
  float restitution = 0.1f;

  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 o);
  /// The object this collider's body reports events for.
  GameObject& Owner() const { return Object(); }

 protected:
  explicit Collider(ColliderShape s) : shape_(s) {}
  Collider(const Collider& o);
  void LoadCommon(FieldReader& f);
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  ColliderShape shape_;
  Vec2 offset_;
  void* fixture_ = nullptr;  // b2Fixture*, owned by the body
};

class CircleCollider : public ComponentBase<CircleCollider, Collider> {
 public:
  static constexpr std::string_view kTypeName = "CircleCollider";
  CircleCollider() : ComponentBase(ColliderShape::Circle) {}
  float Radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; ShapeChanged(); }
  void Load(FieldReader& f) override;

 private:
  float radius_ = 0.5f;
};

class BoxCollider : public ComponentBase<BoxCollider, Collider> {
 public:
  static constexpr std::string_view kTypeName = "BoxCollider";
  BoxCollider() : ComponentBase(ColliderShape::Box) {}
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 s) { size_ = s; ShapeChanged(); }
  void Load(FieldReader& f) override;

 private:
  Vec2 size_{1, 1};
};

/// A convex polygon of 3 to 8 points, counter-clockwise or clockwise.
class PolygonCollider : public ComponentBase<PolygonCollider, Collider> {
 public:
  static constexpr std::string_view kTypeName = "PolygonCollider";
  PolygonCollider() : ComponentBase(ColliderShape::Polygon) {}
  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> p) { points_ = std::move(p); ShapeChanged(); }
  void Load(FieldReader& f) override;
  /// Whether the points, scaled, enclose an area Box2D can build a convex polygon from
  /// (at least three corners once points closer than its weld distance are merged, not
  /// all on a line). A polygon that is not falls back to a tiny box.
  static bool EnclosesArea(const std::vector<Vec2>& points, Vec2 scale = {1, 1}, Vec2 offset = {0, 0});

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}};
};

/// A capsule of the given size: rounded at both ends of its long side
/// (`vertical` picks which side is long when width and height are equal).
class CapsuleCollider : public ComponentBase<CapsuleCollider, Collider> {
 public:
  static constexpr std::string_view kTypeName = "CapsuleCollider";
  CapsuleCollider() : ComponentBase(ColliderShape::Capsule) {}
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 s) { size_ = s; ShapeChanged(); }
  bool vertical = true;
  void Load(FieldReader& f) override;

 private:
  Vec2 size_{0.5f, 1.0f};
};

/// One trigger or contact report waiting for dispatch.
struct PhysicsEvent {
  enum Kind : uint8_t { Begin, Stay, End } kind;
  bool trigger;
  ObjectHandle a, b;
};

/// The Box2D world behind the scene. Box2D callbacks only buffer events; they are
/// delivered to components after the step (and after each sweep), re-checking both
/// objects, so no component ever runs inside Box2D.
///
/// Order of delivery, a contract every component may rely on: every event, enter, stay
/// and exit alike, goes through the one buffer, in the order it was recorded. For one
/// contact that gives enter, then stay, then exit: a contact that begins in a step
/// reports its enter (OnCollisionEnter / OnTriggerEnter) before the stay of the same
/// step (OnCollisionStay, once a step while two solid colliders touch, recorded after
/// the step), and its exit (OnCollisionExit / OnTriggerExit) comes after its last
/// stay, whether it ends in a later step or because a handler removed or disabled one
/// of the objects. Events an object receives after it was removed are dropped, except
/// exits, which still reach the other side.
class PhysicsWorld final : public SceneBodies {
 public:
  /// Box2D filters hold 16 category bits: one per layer.
  static constexpr int kMaxLayers = 16;

  explicit PhysicsWorld(SceneContext& context);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void SetGravity(Vec2 g);
  Vec2 Gravity() const;

  /// Circle triggers on static bodies (a weapon's radius) track their overlaps with the
  /// colliders of dynamic bodies themselves, as Box2D sensors would, at a fraction
  /// of the cost (on by default). Off, such triggers are plain Box2D sensors. Both report
  /// the same enters and exits in the same steps; it applies to colliders made afterwards.
  void SetOwnCircleTriggers(bool on);
  /// SweepCircle walks Box2D's tree itself, testing what it finds inline, instead of
  /// through b2World::QueryAABB and a callback per fixture (on by default, a quarter
  /// cheaper). Both find the same fixtures, so the answers are the same either way.
  void SetOwnSweepSearch(bool on);

  /// Names layers 0..n-1; every pair collides until told otherwise.
  void DefineLayers(const std::vector<std::string>& names);
  /// -1 for a name that is not a layer.
  int LayerFromName(std::string_view name) const override;
  const std::string& LayerName(int layer) const;
  void SetLayersCollide(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  /// The object of the first collider containing the world point, solid colliders
  /// before triggers, or the null handle.
  ObjectHandle OverlapPoint(Vec2 point, uint32_t layerMask = ~0u,
                            bool includeTriggers = true) const;
  /// The object of the solid collider nearest to the world point whose outline comes
  /// within `reach` of it (one that contains the point is at distance 0), or the null
  /// handle. Ties go to the object made first. For taps with a finger's tolerance.
  ObjectHandle NearestSolid(Vec2 point, float reach, uint32_t layerMask = ~0u) const;
  /// The objects whose solid colliders on the layers of `layerMask` the circle `mover`
  /// touches (overlaps, not just grazes) when its object moves straight from `from` to
  /// `to`, each once, in the order the circle meets them (ties go to the object made
  /// first); its own body is passed over. The world is taken as the last step left it.
  /// Nothing before the mover's first step has made its body. (CircleSweep.cpp)
  std::vector<ObjectHandle> SweepCircle(const CircleCollider& mover, Vec2 from, Vec2 to,
                                        uint32_t layerMask = ~0u) const;

  size_t BodyCount() const;
  /// Box2D's contacts: pairs of colliders whose boxes meet (the own circle triggers' none).
  size_t ContactCount() const;
  size_t PendingEventCount() const { return events_.size(); }
  /// True while buffered events are being delivered (inside trigger and contact callbacks).
  bool IsDispatching() const override { return dispatching_; }

 private:
  // Only the engine loop drives the step; the scene and its objects reach the rest
  // through SceneBodies.
  friend class Engine;
  friend struct PhysicsAccess;
  void QueueBody(GameObject& obj) override;
  void WatchStays(GameObject& obj) override;
  void MarkDirty(GameObject& obj) override;
  void DestroyBody(GameObject& obj) override;
  void CreatePendingBodies() override;
  void Step(float dt);
  void DispatchEvents() override;
  void SetActiveState(GameObject& obj, bool enabled) override;
  void OnLayerChanged(GameObject& obj) override;
  void LoadSettings(FieldReader& fields) override;

  // Bodies and fixtures (WorldBodies.cpp).
  void JoinSharedBody(GameObject& obj);
  void CreateOwnBody(GameObject& obj, const RigidBody* rb);
  void CreateFixtures(GameObject& obj, void* body);
  void DestroyFixtures(GameObject& obj);
  void RebuildSharedFixtures(GameObject& obj);

  // The phases of a step, in order (WorldStep.cpp).
  void StopIdleMovers();
  void FollowMovedObjects(float dt);
  void ResizeBody(GameObject& obj, b2Body* body);
  void FollowObject(GameObject& obj, ObjectHandle h, b2Body* body, float dt);
  void CollideTriggerPairs();
  void WriteBackDynamicBodies();
  void RecordStays();

  struct Impl;
  std::unique_ptr<Impl> impl_;
  SceneContext& context_;
  std::vector<PhysicsEvent> events_;
  bool dispatching_ = false;
  std::vector<std::string> layerNames_;
  std::array<uint16_t, kMaxLayers> collideMask_{};
  friend struct PhysicsListener;
};

}  // namespace sf
