// An object keeps its chain of transforms taken apart between changes: these tests
// change every kind of transform at every level of a chain whose answers were already
// asked for, and hold the answers against a chain built fresh with the final values,
// to the bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"

using namespace sf;

namespace {

struct Pose {
  Vec3 position, euler, scale{1, 1, 1};
};

/// Root → Mid → Parent → Leaf, turned and scaled on the way (and a -0 on the leaf,
/// which a needless +0 would turn into +0).
std::array<Pose, 4> StartPoses() {
  return {Pose{{12, -3, 1}, {0, 0, 0}, {1, 1, 1}}, Pose{{0.5f, 2, 0.25f}, {0, 0, 33}, {1.5f, 0.75f, 1}},
          Pose{{0, 0, 0}, {0, 0, -17}, {1, 1, 1}}, Pose{{-0.0f, 0.3f, -2}, {0, 0, 5}, {0.9f, 0.9f, 1}}};
}

std::array<GameObject*, 4> Build(Scene& s, const std::array<Pose, 4>& poses) {
  std::array<GameObject*, 4> chain{};
  GameObject* parent = nullptr;
  for (size_t i = 0; i < poses.size(); ++i) {
    GameObject& o = s.CreateObject("L" + std::to_string(i), parent);
    o.SetLocalPosition(poses[i].position);
    o.SetLocalEuler(poses[i].euler);
    o.SetLocalScale(poses[i].scale);
    chain[i] = parent = &o;
  }
  return chain;
}

/// Every world-space answer about the leaf and its parent, as raw bits.
std::vector<float> Answers(GameObject& leaf) {
  GameObject& parent = *leaf.Parent();
  std::vector<float> out;
  auto add = [&](std::initializer_list<float> v) { out.insert(out.end(), v); };
  Vec3 w = leaf.WorldPosition();
  Vec2 t = leaf.TransformPoint({0.7f, -1.1f});
  Vec2 i = leaf.InverseTransformPoint({3.3f, 4.4f});
  Vec2 s = leaf.LossyScale();
  Vec3 pw = parent.WorldPosition();
  add({w.x, w.y, w.z, t.x, t.y, i.x, i.y, s.x, s.y, leaf.WorldRotation(), pw.x, pw.y, pw.z, parent.WorldRotation()});
  return out;
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

}  // namespace

TEST(TransformFrame, CachedAnswersFollowEveryChangeOnTheChain) {
  enum Kind { Position, Euler, Scale };
  struct Case {
    int level;
    Kind kind;
  };
  std::vector<Case> cases;
  for (int level = 0; level < 4; ++level)
    for (Kind k : {Position, Euler, Scale}) cases.push_back({level, k});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " kind " << c.kind);
    Engine e;
    std::array<Pose, 4> poses = StartPoses();
    auto chain = Build(e.GetScene(), poses);
    Answers(*chain[3]);  // every frame on the chain made
    Pose& p = poses[size_t(c.level)];
    GameObject& o = *chain[size_t(c.level)];
    switch (c.kind) {
      case Position: p.position = {p.position.x + 1.25f, -0.0f, 3}; o.SetLocalPosition(p.position); break;
      case Euler: p.euler.z += 41; o.SetLocalEuler(p.euler); break;
      case Scale: p.scale = {2, 0.5f, 1}; o.SetLocalScale(p.scale); break;
    }
    std::vector<float> cached = Answers(*chain[3]);
    auto fresh = Build(e.GetScene(), poses);
    EXPECT_TRUE(SameBits(cached, Answers(*fresh[3])));
  }
}

TEST(TransformFrame, ALeafMovedToAnotherParentAnswersFromItsNewChain) {
  Engine e;
  auto chain = Build(e.GetScene(), StartPoses());
  std::array<Pose, 4> other = StartPoses();
  other[1].euler.z = -70;
  other[1].position = {4, 4, 0};
  auto second = Build(e.GetScene(), other);
  Answers(*chain[3]);
  Answers(*second[3]);
  // Keeps its world place: the fresh copy is given the local pose it ends with.
  chain[3]->SetParent(second[2]);
  std::vector<float> moved = Answers(*chain[3]);
  auto fresh = Build(e.GetScene(), other);
  fresh[3]->SetLocalPosition(chain[3]->LocalPosition());
  fresh[3]->SetLocalEuler(chain[3]->LocalEuler());
  EXPECT_TRUE(SameBits(moved, Answers(*fresh[3])));
}

TEST(TransformFrame, TheChildOfAFallingBodyFallsWithIt) {
  Engine e;
  Scene& s = e.GetScene();
  GameObject& level = s.CreateObject("Level");
  level.SetLocalPosition({24, 0, 0});
  GameObject& ball = s.CreateObject("Ball", &level);
  ball.AddComponent<RigidBody>().fixedRotation = true;
  ball.AddComponent<CircleCollider>();
  GameObject& label = s.CreateObject("Label", &ball);
  label.SetLocalPosition({0, 1, 0});
  e.RunSteps(1);
  for (int i = 0; i < 5; ++i) {
    Vec3 before = label.WorldPosition();  // the ball's frame made, then moved by its body
    e.RunSteps(1);
    Vec3 b = ball.WorldPosition();
    Vec3 after = label.WorldPosition();
    EXPECT_LT(after.y, before.y);
    EXPECT_EQ(after.x, b.x);
    EXPECT_EQ(after.y, b.y + 1);
  }
}

namespace {

// The plain walk over the chain a frame stands for, written out here as the transform
// functions promise it: each level's scale, turn and offset from the object up, and
// undone from the root down.
Vec2 WalkUp(const std::vector<Pose>& chain, Vec2 p) {
  for (size_t i = chain.size(); i-- > 0;) {
    const Pose& o = chain[i];
    p = {p.x * o.scale.x, p.y * o.scale.y};
    if (o.euler.z != 0) {
      float r = o.euler.z * kDegToRad, c = std::cos(r), s = std::sin(r);
      p = {p.x * c - p.y * s, p.x * s + p.y * c};
    }
    p = p + Vec2{o.position.x, o.position.y};
  }
  return p;
}

Vec2 WalkDown(const std::vector<Pose>& chain, Vec2 p) {
  for (const Pose& o : chain) {
    p = p - Vec2{o.position.x, o.position.y};
    if (o.euler.z != 0) {
      float r = -o.euler.z * kDegToRad, c = std::cos(r), s = std::sin(r);
      p = {p.x * c - p.y * s, p.x * s + p.y * c};
    }
    p.x = o.scale.x != 0 ? p.x / o.scale.x : 0;
    p.y = o.scale.y != 0 ? p.y / o.scale.y : 0;
  }
  return p;
}

bool SameBits(Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// Links that change nothing are left out of a frame; where a -0 could come out of the
// walk, it must come out of the frame too.
TEST(TransformFrame, GivesTheWalksBitsWithSignedZerosTurnsAndScales) {
  const Pose still{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}};
  const Pose minusZero{{-0.0f, -0.0f, 0}, {0, 0, 0}, {1, 1, 1}};
  const Pose moved{{24, 0, 0}, {0, 0, 0}, {1, 1, 1}};
  const Pose turned{{0, 0, 0}, {0, 0, 90}, {1, 1, 1}};
  const Pose flipped{{0, 0, 0}, {0, 0, 0}, {-1, 1, 1}};
  const Pose flat{{1, 2, 0}, {0, 0, 0}, {0, 2, 1}};
  const std::vector<std::vector<Pose>> chains = {
      {still, moved, still},          {still, still, still},       {minusZero, still, still},
      {still, minusZero, still},      {moved, turned, still},      {still, flipped, still, still},
      {turned, still, minusZero},     {flat, still},               {minusZero, flipped, minusZero, still},
      {still, turned, flipped, moved}, {minusZero, still, minusZero}};
  const std::vector<Vec2> points = {{0, 0}, {-0.0f, -0.0f}, {-0.0f, 0}, {1.5f, -2.25f}, {-24, 0}};
  for (size_t c = 0; c < chains.size(); ++c) {
    Engine e;
    GameObject* o = nullptr;
    for (const Pose& p : chains[c]) {
      o = &e.GetScene().CreateObject("O", o);
      o->SetLocalPosition(p.position);
      o->SetLocalEuler(p.euler);
      o->SetLocalScale(p.scale);
    }
    for (size_t i = 0; i < points.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "chain " << c << " point " << i);
      EXPECT_TRUE(SameBits(o->TransformPoint(points[i]), WalkUp(chains[c], points[i])));
      EXPECT_TRUE(SameBits(o->InverseTransformPoint(points[i]), WalkDown(chains[c], points[i])));
    }
  }
}
