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

struct SweepHit {
  ObjectHandle object;
  float along;  // fraction of the move at which the circle first touches
};

/// The moving circle, and the test of one fixture against its path.
struct SweptCircle {
  const Scene* scene = nullptr;
  const b2Body* ownBody = nullptr;
  uint32_t mask = 0;
  b2DistanceProxy swept;
  b2Vec2 start, move;
  float length = 0, radius = 0;
  std::vector<SweepHit> hits;

  void Test(b2Fixture* f) {
    if (f->IsSensor() || f->GetBody() == ownBody) return;
    const GameObject& o = ColliderOf(f)->Owner();
    if (!scene->Get(o.Handle()) || !((mask >> std::clamp(o.Layer(), 0, 31)) & 1u)) return;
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
      return;
    }
  }
};

/// Box2D's own search of its tree, each fixture it finds tested.
struct TreeSearch : b2QueryCallback {
  SweptCircle* circle = nullptr;
  bool ReportFixture(b2Fixture* f) override {
    circle->Test(f);
    return true;
  }
};

// Box2D keeps its tree and the tree's nodes private; an explicit instantiation may name
// a private member, which is how the pointers to them are taken.
struct BroadPhaseTree {
  using type = b2DynamicTree b2BroadPhase::*;
  friend type MemberOf(BroadPhaseTree);
};
struct TreeNodes {
  using type = b2TreeNode* b2DynamicTree::*;
  friend type MemberOf(TreeNodes);
};
struct TreeRoot {
  using type = int32 b2DynamicTree::*;
  friend type MemberOf(TreeRoot);
};
template <class Tag, typename Tag::type M>
struct Taken {
  friend typename Tag::type MemberOf(Tag) { return M; }
};
template struct Taken<BroadPhaseTree, &b2BroadPhase::m_tree>;
template struct Taken<TreeNodes, &b2DynamicTree::m_nodes>;
template struct Taken<TreeRoot, &b2DynamicTree::m_root>;

/// Box2D's tree searched for the leaves whose boxes overlap `box`, as b2World::QueryAABB
/// searches it (the same test, every such leaf once), with a plain stack and the test of
/// each fixture inline. False, having tested nothing, when the tree is too deep for it.
bool SearchTree(const b2BroadPhase& broadPhase, const b2AABB& box, SweptCircle& circle) {
  constexpr int kDeepest = 120;
  if (broadPhase.GetTreeHeight() > kDeepest) return false;
  const b2DynamicTree& tree = broadPhase.*MemberOf(BroadPhaseTree{});
  const b2TreeNode* nodes = tree.*MemberOf(TreeNodes{});
  int32 root = tree.*MemberOf(TreeRoot{});
  if (root == b2_nullNode) return true;
  // A node's two children replace it: never more on the stack than the height and one.
  int32 stack[kDeepest + 2];
  int n = 0;
  stack[n++] = root;
  while (n > 0) {
    const b2TreeNode& node = nodes[stack[--n]];
    if (!b2TestOverlap(node.aabb, box)) continue;
    if (node.IsLeaf()) {
      circle.Test(static_cast<b2FixtureProxy*>(node.userData)->fixture);
    } else {
      stack[n++] = node.child1;
      stack[n++] = node.child2;
    }
  }
  return true;
}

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

  SweptCircle q;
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
  // Both searches find the same fixtures, so the answer is the same either way.
  if (!impl_->ownSweepSearch || !SearchTree(impl_->world.GetContactManager().m_broadPhase, box, q)) {
    TreeSearch search;
    search.circle = &q;
    impl_->world.QueryAABB(&search, box);
  }

  // Several colliders of one object count once, at the first it meets.
  std::sort(q.hits.begin(), q.hits.end(), [](const SweepHit& a, const SweepHit& b) {
    return a.along != b.along ? a.along < b.along : a.object.index < b.object.index;
  });
  for (const SweepHit& h : q.hits)
    if (std::find(out.begin(), out.end(), h.object) == out.end()) out.push_back(h.object);
  return out;
}

}  // namespace sf
