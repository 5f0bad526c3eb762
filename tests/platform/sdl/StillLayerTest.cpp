// The world drawer keeps what stands still in one cached layer per camera. Whatever it
// caches, the screen must look as if every sprite had been drawn afresh: these tests
// compare a backend that has settled (its layer in use) with a new backend drawing the
// same scene for the first time (nothing cached yet).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelImage.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/GameObject.h"
#include "platform/sdl/SdlBackend.h"

using namespace sf;

namespace {

PicturePart Part(SpriteShape shape, Vec2 size, Color color) {
  PicturePart p;
  p.shape = shape, p.size = size, p.color = color;
  p.outlineWidth = 0.04f, p.outlineColor = {0.1f, 0.1f, 0.2f, 1};
  return p;
}

struct StillScene {
  GameObject* peg = nullptr;      // stands still under everything, then is moved once
  GameObject* spinner = nullptr;  // turns every frame, drawn under the pegs after it
  GameObject* ball = nullptr;     // falls every frame, on top
  TextLabel* sign = nullptr;      // a world label that stands still
};

StillScene Build(Engine& engine) {
  Scene& s = engine.GetScene();
  StillScene out;
  GameObject& cam = s.CreateObject("Main Camera");
  cam.SetLocalPosition({0, 0, -10});
  cam.AddComponent<Camera>().background = {0.1f, 0.13f, 0.25f, 1};
  GameObject& course = s.CreateObject("Course");
  // Every third peg shares the spinner's sorting order and comes after it in scene
  // order, so it is drawn over the spinner and must stay out of the layer beneath it;
  // the rest, the wall and the sign lie below and make the layer.
  out.spinner = &s.CreateObject("Spinner", &course);
  out.spinner->SetLocalPosition({0.4f, 1.2f, 0});
  out.spinner->AddComponent<SpriteRenderer>().picture =
      Picture::Single(Part(SpriteShape::RoundedBox, {3.5f, 0.35f}, {0.9f, 0.5f, 0.3f, 1}));
  for (int i = 0; i < 24; ++i) {
    GameObject& peg = s.CreateObject("Peg", &course);
    peg.SetLocalPosition({-3 + float(i % 6) * 1.2f, 3 - float(i / 6) * 1.3f, 0});
    peg.SetLocalEuler({0, 0, float(i * 15)});
    auto& sprite = peg.AddComponent<SpriteRenderer>();
    sprite.picture =
        Picture::Single(Part(i % 2 ? SpriteShape::Circle : SpriteShape::Box, {0.5f, 0.5f}, {0.8f, 0.85f, 0.95f, 1}));
    sprite.sortingOrder = i % 3 == 0 ? 0 : -1;
    if (i == 10) out.peg = &peg;
  }
  GameObject& wall = s.CreateObject("Wall", &course);
  wall.SetLocalPosition({-4.2f, 0, 0});
  auto& wallSprite = wall.AddComponent<SpriteRenderer>();
  wallSprite.picture = Picture::Single(Part(SpriteShape::RoundedBox, {0.4f, 14}, {0.3f, 0.35f, 0.55f, 1}));
  wallSprite.sortingOrder = -1;
  GameObject& sign = s.CreateObject("Sign", &course);
  sign.SetLocalPosition({0, -5, 0});
  out.sign = &sign.AddComponent<TextLabel>();
  out.sign->text = "x1.5";
  out.sign->fontSize = 0.5f;
  out.sign->sortingOrder = -1;
  out.ball = &s.CreateObject("Ball");
  auto& ball = out.ball->AddComponent<SpriteRenderer>();
  ball.picture = Picture::Single(Part(SpriteShape::Circle, {0.6f, 0.6f}, {1, 0.3f, 0.3f, 1}));
  ball.sortingOrder = 5;
  return out;
}

void Step(const StillScene& sc, int frame) {
  sc.spinner->SetLocalEuler({0, 0, float(frame * 7 % 360)});
  sc.ball->SetLocalPosition({-1 + float(frame % 20) * 0.1f, 4 - float(frame % 40) * 0.2f, 0});
}

std::unique_ptr<SdlBackend> Open() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto backend = std::make_unique<SdlBackend>();
  SdlBackend::Options o;
  o.software = true;
  o.audio = false;
  o.width = 540, o.height = 960;
  o.requireDisplay = false;
  if (!backend->Open(o)) return nullptr;
  return backend;
}

/// The largest difference of any colour channel between two pictures of one size.
int Worst(const PixelImage& a, const PixelImage& b) {
  int worst = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i)
    if (i % 4 != 3) worst = std::max(worst, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
  return worst;
}

/// The frame as a backend that has never drawn this scene before draws it.
PixelImage Fresh(Engine& engine) {
  auto fresh = Open();
  if (!fresh) return PixelImage();
  fresh->Draw(engine);
  return fresh->Capture();
}

}  // namespace

TEST(StillLayer, LooksAsIfDrawnAfreshBeforeAndAfterAStillSpriteMoves) {
  Engine engine;
  StillScene sc = Build(engine);
  PixelImage settled, moved, resettled;
  {
    auto backend = Open();
    if (!backend) GTEST_SKIP() << "no offscreen video";
    int frame = 0;
    for (; frame < 80; ++frame) {
      Step(sc, frame);
      backend->Draw(engine);
    }
    settled = backend->Capture();
    EXPECT_EQ(backend->GetStats().stillItems, 18u) << "the wall, the sign and the pegs below the spinner";
    // The peg that stood still moves once, the sign changes its text: the layer is
    // drawn again at once.
    sc.peg->SetLocalPosition({0.3f, 0.2f, 0});
    sc.sign->text = "x2.0";
    backend->Draw(engine);
    moved = backend->Capture();
    // Once they have stood still again the layer takes them back, where they are now.
    for (; frame < 400; ++frame) {
      Step(sc, frame);
      backend->Draw(engine);
    }
    EXPECT_EQ(backend->GetStats().stillItems, 18u);
    resettled = backend->Capture();
  }
  PixelImage freshResettled = Fresh(engine);
  Step(sc, 79);
  PixelImage freshMoved = Fresh(engine);
  sc.peg->SetLocalPosition({-3 + 4 * 1.2f, 3 - 1 * 1.3f, 0});
  sc.sign->text = "x1.5";
  PixelImage freshSettled = Fresh(engine);
  ASSERT_EQ(settled.rgba.size(), freshSettled.rgba.size());
  ASSERT_FALSE(settled.rgba.empty());
  // Blending into the layer's own pixels and copying them rounds a shade apart at most.
  EXPECT_LE(Worst(settled, freshSettled), 2) << "the cached layer shows what drawing afresh shows";
  EXPECT_LE(Worst(moved, freshMoved), 2) << "a still sprite that moved is seen where it went";
  EXPECT_LE(Worst(resettled, freshResettled), 2) << "and stays there once the layer holds it again";
  EXPECT_GT(Worst(settled, moved), 100) << "the move shows at all";
}
