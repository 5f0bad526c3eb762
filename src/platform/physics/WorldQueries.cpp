// Point queries: the object under a point, and the solid nearest to a tap.
#include <box2d/b2_distance.h>

#include <algorithm>

#include "platform/physics/PhysicsInternal.h"

namespace sf {

namespace {

// TestPoint leaves out a polygon's skin, which is all of a capsule but its thin core:
// measure the distance to the core and compare it with the skin radius.
bool FixtureContains(b2Fixture* f, b2Vec2 p) {
  // Circles and plain polygons are settled here. Box2D's edges and chains have no inside, so they
  // fail both tests and never contain a point.
  if (f->TestPoint(p)) return true;
  const b2Shape* shape = f->GetShape();
  if (shape->GetType() != b2Shape::e_polygon || shape->m_radius <= b2_polygonRadius) return false;
  b2CircleShape point;
  point.m_radius = 0;
  b2DistanceInput in;
  in.proxyA.Set(shape, 0);
  in.proxyB.Set(&point, 0);
  in.transformA = f->GetBody()->GetTransform();
  in.transformB.Set(p, 0);
  // With radii off, the result is the distance to the bare core, which the last line compares with
  // the skin radius. Turned on, it would already have the skin taken off.
  in.useRadii = false;
  b2SimplexCache cache;
  // b2Distance starts from whatever the cache holds, so an empty count must be set before the
  // call.
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  return out.distance <= shape->m_radius;
}

/// How far the point lies outside the fixture's outline, skin included (0 inside).
float DistanceOutside(b2Fixture* f, b2Vec2 p) {
  if (FixtureContains(f, p)) return 0;
  const b2Shape* shape = f->GetShape();
  b2CircleShape point;
  point.m_radius = 0;
  float nearest = b2_maxFloat;
  // A chain has one child per segment, so the nearest one decides; other shapes have a single
  // child.
  for (int32 child = 0; child < shape->GetChildCount(); ++child) {
    b2DistanceInput in;
    in.proxyA.Set(shape, child);
    in.proxyB.Set(&point, 0);
    in.transformA = f->GetBody()->GetTransform();
    in.transformB.Set(p, 0);
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    nearest = std::min(nearest, out.distance);
  }
  return nearest;
}

}  // namespace

ObjectHandle PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask, bool includeTriggers) const {
  struct Query : b2QueryCallback {
    b2Vec2 p;
    uint32_t mask;
    bool triggers;
    const Scene* scene;
    ObjectHandle solid, trigger;
    bool ReportFixture(b2Fixture* f) override {
      // The broad phase reports fixtures whose enlarged boxes meet the query box, so the exact
      // outline is tested here.
      if (!FixtureContains(f, p)) return true;
      ObjectHandle h = HandleOf(f);
      GameObject* o = scene->Get(h);
      // The clamp keeps the shift within the mask's 32 bits; layer 3, for example, needs mask bit
      // 8.
      if (!o || !((mask >> std::clamp(o->Layer(), 0, 31)) & 1u)) return true;
      if (!f->IsSensor()) {
        // The lowest index wins, so the answer doesn't depend on the order in which Box2D reports
        // fixtures.
        if (solid.IsNull() || h.index < solid.index) solid = h;
      } else if (triggers && (trigger.IsNull() || h.index < trigger.index)) {
        trigger = h;
      }
      return true;
    }
  } q;
  q.p = B2(point);
  q.mask = layerMask;
  q.triggers = includeTriggers;
  q.scene = &context_.GetScene();
  b2AABB box;
  box.lowerBound = b2Vec2(point.x - 0.001f, point.y - 0.001f);
  box.upperBound = b2Vec2(point.x + 0.001f, point.y + 0.001f);
  // FollowObject may leave a resting kinematic body unplaced, so this has to come before the query
  // reads transforms.
  impl_->PlaceForQuery(layerMask);
  impl_->world.QueryAABB(&q, box);
  // A solid beats a trigger whatever their indices: solid 9 is returned over trigger 4. With
  // neither, the handle is null.
  return q.solid ? q.solid : q.trigger;
}

ObjectHandle PhysicsWorld::NearestSolid(Vec2 point, float reach, uint32_t layerMask) const {
  struct Query : b2QueryCallback {
    b2Vec2 p;
    float reach;
    uint32_t mask;
    const Scene* scene;
    ObjectHandle best;
    float bestDistance = 0;
    bool ReportFixture(b2Fixture* f) override {
      if (f->IsSensor()) return true;
      ObjectHandle h = HandleOf(f);
      GameObject* o = scene->Get(h);
      if (!o || !((mask >> std::clamp(o->Layer(), 0, 31)) & 1u)) return true;
      float d = DistanceOutside(f, p);
      // The query box reaches further at its corners: with reach 1 a shape about 1.4 away can be
      // reported, and is dropped here.
      if (d > reach) return true;
      // Overlapping solids under the tap all measure 0, so the lower index breaks the tie.
      if (best.IsNull() || d < bestDistance || (d == bestDistance && h.index < best.index)) {
        best = h;
        bestDistance = d;
      }
      return true;
    }
  } q;
  // A negative reach counts as 0, leaving only solids at no distance from the point.
  float r = std::max(0.0f, reach);
  q.p = B2(point);
  q.reach = r;
  q.mask = layerMask;
  q.scene = &context_.GetScene();
  b2AABB box;
  box.lowerBound = b2Vec2(point.x - r - 0.001f, point.y - r - 0.001f);
  box.upperBound = b2Vec2(point.x + r + 0.001f, point.y + r + 0.001f);
  impl_->PlaceForQuery(layerMask);
  impl_->world.QueryAABB(&q, box);
  return q.best;
}

}  // namespace sf
