// How the shipped weapons look on a course: the placed weapon of each kind tells itself
// apart from every other at the size a phone shows it, and what a weapon draws over the
// balls lets them show through.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "core/Catalogue.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PicturesApart.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "progression/WeaponSystem.h"

namespace sf {
namespace {

namespace fs = std::filesystem;

class WeaponLooks : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSession::Config c;
    c.dataDir = SHRINKFALL_DATA_DIR;
    c.seed = 1;
    session = std::make_unique<GameSession>(c);
  }
  Scene& scene() { return session->GetEngine().GetScene(); }
  const WeaponSystem& Get() { return *scene().Find("WeaponSystem")->GetComponent<WeaponSystem>(); }
  /// Every weapon and projectile template the data holds, by name.
  std::vector<const GameObject*> Templates() {
    std::vector<const GameObject*> out;
    for (const auto& f : fs::directory_iterator(fs::path(SHRINKFALL_DATA_DIR) / "weapons"))
      if (const GameObject* t = scene().FindTemplate(f.path().stem().string())) out.push_back(t);
    return out;
  }
  std::unique_ptr<GameSession> session;
};

/// The weapon as it stands on a course at rest: its body and the parts its children
/// show from the start (a barrel, a nozzle), placed where they stand; its reach and
/// its muzzle flash left out.
void AddLook(const Scene& scene, const GameObject& o, Vec2 at, Picture& out) {
  if (auto* s = o.GetComponent<SpriteRenderer>(); s && s->visible)
    for (PicturePart part : s->picture.parts) {
      part.offset = part.offset + at;
      out.parts.push_back(part);
    }
  for (ObjectHandle h : o.Children()) {
    const GameObject* c = scene.Get(h);
    if (!c || !c->ActiveSelf() || c->Name() == "Radius" || c->Name() == "Flash") continue;
    Vec3 p = c->LocalPosition();
    AddLook(scene, *c, at + Vec2{p.x, p.y}, out);
  }
}

using test::ShareApart;

// The course camera shows about 39.7 design pixels a world unit: a frame one unit
// across is the square a placed weapon stands in, painted at its size on a phone of
// half the design size (20 px) and at the design size (40 px).
TEST_F(WeaponLooks, EveryPlacedKindDiffersFromEveryOtherAtPhoneSize) {
  const auto& types = Get().weaponTypes;
  std::vector<Picture> looks;
  for (int k = 0; k < kWeaponCount; ++k) {
    const GameObject* t = scene().Get(types[size_t(k)]);
    ASSERT_NE(t, nullptr) << kWeaponNames[size_t(k)];
    // One clear frame for all: the pictures keep their sizes against each other.
    PicturePart frame;
    frame.shape = SpriteShape::Box;
    frame.size = {1, 1};
    frame.color = {0, 0, 0, 0};
    Picture look = Picture::Single(frame);
    AddLook(scene(), *t, {}, look);
    Bounds2 b = look.GetBounds();
    EXPECT_LE(b.Size().x, 1.0f + 1e-4f) << kWeaponNames[size_t(k)] << " reaches out of its square";
    looks.push_back(look);
  }
  for (int side : {20, 40}) {
    std::string alike;
    for (size_t i = 0; i < looks.size(); ++i)
      for (size_t j = i + 1; j < looks.size(); ++j)
        if (double share = ShareApart(looks[i], looks[j], side); share < 0.08)
          alike += std::string(kWeaponNames[i]) + " and " + std::string(kWeaponNames[j]) + " (" +
                   std::to_string(int(share * 100)) + "% apart) ";
    EXPECT_EQ(alike, "") << "look alike at " << side << " px";
  }
}

// Balls under an effect still show: whatever a weapon, its shots or its summons draw
// over the balls and wider than a ball is see-through.
TEST_F(WeaponLooks, WhatCoversTheBallsLetsThemShowThrough) {
  const GameObject* ball = scene().FindTemplate("Ball");
  ASSERT_NE(ball, nullptr);
  const int ballOrder = ball->GetComponent<SpriteRenderer>()->sortingOrder;
  const float ballSize = ball->GetComponent<SpriteRenderer>()->picture.GetBounds().Size().x;
  constexpr float kMostCover = 0.6f;
  std::vector<const GameObject*> todo = Templates();
  ASSERT_GE(todo.size(), size_t(kWeaponCount));
  std::string opaque;
  while (!todo.empty()) {
    const GameObject* o = todo.back();
    todo.pop_back();
    for (ObjectHandle h : o->Children())
      if (const GameObject* c = scene().Get(h)) todo.push_back(c);
    if (auto* s = o->GetComponent<SpriteRenderer>(); s && s->sortingOrder > ballOrder)
      for (const PicturePart& p : s->picture.parts) {
        Bounds2 b = Picture::Single(p).GetBounds();
        if (std::max(b.Size().x, b.Size().y) > ballSize && std::max(p.color.a, p.outlineColor.a) * s->color.a > kMostCover)
          opaque += o->Name() + " ";
      }
    if (auto* ps = o->GetComponent<ParticleSystem>(); ps && ps->sortingOrder > ballOrder && ps->startSize > ballSize)
      for (const Color& c : ps->colorOverLife)
        if (c.a > kMostCover) opaque += o->Name() + " ";
    if (auto* l = o->GetComponent<LineRenderer>(); l && l->sortingOrder > ballOrder &&
                                                   std::max(l->startWidth, l->endWidth) > ballSize &&
                                                   std::max(l->startColor.a, l->endColor.a) > kMostCover)
      opaque += o->Name() + " ";
  }
  EXPECT_EQ(opaque, "") << "drawn over the balls and opaque";
}

}  // namespace
}  // namespace sf
