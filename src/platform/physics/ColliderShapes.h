#pragma once
// Box2D shapes and filters built from the colliders: what the body building and the
// step share.
#include <box2d/box2d.h>

#include "platform/physics/Physics.h"

namespace sf {

class GameObject;

/// The filter of a fixture on `layer` under the world's collision matrix.
b2Filter FilterFor(const PhysicsWorld& w, int layer);

/// Room for the shape of one collider: a circle or a polygon.
struct ShapeStorage {
  b2CircleShape circle;
  b2PolygonShape polygon;
  b2Shape* shape = nullptr;
};

/// Writes the collider's shape at the given scale, in its object's frame.
void BuildShape(const Collider& c, Vec2 scale, ShapeStorage& out);
/// BuildShape for a circle, written straight into a circle shape (a fixture's own).
void BuildCircle(const CircleCollider& c, Vec2 scale, b2CircleShape& out);
/// Copies a rebuilt shape into the fixture's own shape in place (keeping its contacts).
void ResizeFixture(b2Fixture* f, const ShapeStorage& s);
/// Moves a shape built in its object's frame into world coordinates.
void PlaceInWorld(ShapeStorage& s, const b2Transform& xf);
/// The object's world position and turn as a Box2D transform.
b2Transform WorldTransformOf(const GameObject& obj);

}  // namespace sf
