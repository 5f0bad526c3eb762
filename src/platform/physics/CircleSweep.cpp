// The swept-circle query: what a circle collider touches on a straight move, so that a
// fast small projectile cannot step over a collider between two overlap tests.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/scene/SceneContext.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/scene/GameObject.h"

namespace sf {

namespace {

const Collider* SweptColliderOf(const b2Fixture* f) {
  return reinterpret_cast<const Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

struct SweepHit {
  ObjectHandle object;
  float along;  // fraction of the move at which the circle first touches
};

}  // namespace

std::vector<ObjectHandle> PhysicsWorld::SweepCircle(const CircleCollider& mover, Vec2 from, Vec2 to,
                                                    uint32_t layerMask) const {
  std::vector<ObjectHandle> out;
  // The world is reached through the mover's own body, which its first physics step makes.
  const auto* own = static_cast<const b2Fixture*>(static_cast<const Collider&>(mover).fixture_);
  if (!own || !mover.IsAlive() || own->GetType() != b2Shape::e_circle) return out;
  const b2Body* ownBody = own->GetBody();
  impl_->Place(ownBody);
  impl_->PlaceForQuery(layerMask);
  // The circle's centre sits at its offset from the object's position, turned with it.
  const auto& circle = static_cast<const b2CircleShape&>(*own->GetShape());
  b2Vec2 offset = b2Mul(ownBody->GetTransform().q, circle.m_p);
  b2Vec2 path[2] = {b2Vec2(from.x, from.y) + offset, b2Vec2(to.x, to.y) + offset};
  float radius = circle.m_radius;
  b2Vec2 move = path[1] - path[0];
  float length = move.Length();

  struct Query : b2QueryCallback {
    const Scene* scene = nullptr;
    const b2Body* ownBody = nullptr;
    uint32_t mask = 0;
    b2DistanceProxy swept;
    b2Vec2 start, move;
    float length = 0, radius = 0;
    std::vector<SweepHit> hits;
    bool ReportFixture(b2Fixture* f) override {
      if (f->IsSensor() || f->GetBody() == ownBody) return true;
      const GameObject& o = SweptColliderOf(f)->Owner();
      if (!scene->Get(o.Handle()) || !((mask >> std::clamp(o.Layer(), 0, 31)) & 1u)) return true;
      const b2Shape* shape = f->GetShape();
      for (int32 child = 0; child < shape->GetChildCount(); ++child) {
        b2DistanceInput in;
        in.proxyA = swept;
        in.proxyB.Set(shape, child);
        in.transformA.SetIdentity();
        in.transformB = f->GetBody()->GetTransform();
        in.useRadii = false;  // core to core, compared with both radii below
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput d;
        b2Distance(&d, &cache, &in);
        float reach = radius + shape->m_radius;
        if (!(d.distance < reach)) continue;
        // Where along the move the circle first meets the other's core: back from the
        // nearest point by the part of the reach that lies along the path.
        float along = 0;
        if (length > 0) {
          float nearest = b2Dot(d.pointA - start, move) / length;
          along = std::max(0.0f, nearest - std::sqrt(reach * reach - d.distance * d.distance)) / length;
        }
        hits.push_back({o.Handle(), along});
        break;
      }
      return true;
    }
  } q;
  q.scene = &context_.GetScene();
  q.ownBody = ownBody;
  q.mask = layerMask;
  q.swept.Set(path, length > 0 ? 2 : 1, radius);
  q.start = path[0];
  q.move = move;
  q.length = length;
  q.radius = radius;
  b2AABB box;
  box.lowerBound = b2Min(path[0], path[1]) - b2Vec2(radius, radius);
  box.upperBound = b2Max(path[0], path[1]) + b2Vec2(radius, radius);
  ownBody->GetWorld()->QueryAABB(&q, box);

  // Several colliders of one object count once, at the first it meets.
  std::sort(q.hits.begin(), q.hits.end(), [](const SweepHit& a, const SweepHit& b) {
    return a.along != b.along ? a.along < b.along : a.object.index < b.object.index;
  });
  for (const SweepHit& h : q.hits)
    if (std::find(out.begin(), out.end(), h.object) == out.end()) out.push_back(h.object);
  return out;
}

}  // namespace sf
