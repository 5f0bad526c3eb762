// An untinted live picture is copied opaque, so the drawers leave out the pixels of the
// world, the panel and the button beneath it. The screen must not show it: these tests compare
// the untinted picture with one tinted a shade short of opaque (blended, so nothing is
// left out, yet every pixel the same), and check that a see-through picture still
// shows the button under it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderPicture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/GameObject.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiRect.h"

using namespace sf;

namespace {

struct Shot {
  PixelImage image;
  Vec2 pictureCentre;  // design pixels
};

/// A level bar like the game's: a panel, buttons on it, each holding a live picture
/// with its frame; `tint` is every picture's colour.
Shot Draw(Color tint, bool buttons) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine;
  Scene& s = engine.GetScene();
  GameObject& cam = s.CreateObject("Main Camera");
  cam.SetLocalPosition({0, 0, -10});
  cam.AddComponent<Camera>().background = {0.11f, 0.15f, 0.27f, 1};
  // A peg in the main view only: the pictures show their cameras' background, opaque
  // through and through, so a blended copy of them at full strength is exact.
  GameObject& peg = s.CreateObject("Peg");
  PicturePart dot;
  dot.shape = SpriteShape::Circle, dot.size = {2, 2}, dot.color = {0.9f, 0.8f, 0.3f, 1};
  peg.AddComponent<SpriteRenderer>().picture = Picture::Single(dot);
  // Under the bar's pictures and across their edges: turned sprites and shadowed
  // labels of the main view, which leave out what the pictures cover.
  for (int i = 0; i < 4; ++i) {
    GameObject& stick = s.CreateObject("Stick");
    stick.SetLocalPosition({-3.2f + float(i) * 1.43f, -6.75f, 0});
    stick.SetLocalEuler({0, 0, 30 + float(i) * 20});
    PicturePart box;
    box.shape = SpriteShape::RoundedBox, box.size = {1.4f, 0.3f}, box.color = {0.3f, 0.9f, 0.6f, 0.8f};
    stick.AddComponent<SpriteRenderer>().picture = Picture::Single(box);
    GameObject& tag = s.CreateObject("Tag");
    tag.SetLocalPosition({-3.1f + float(i) * 1.43f, -6.2f - float(i) * 0.3f, 0});
    tag.SetLocalEuler({0, 0, float(i % 2) * 25});
    auto& label = tag.AddComponent<TextLabel>();
    label.text = "$123";
    label.fontSize = 0.5f;
    label.color = {1, 0.85f, 0.3f, 1};
    label.shadowColor = {0, 0, 0, 0.5f};
  }
  GameObject& bar = s.CreateObject("Bar");
  auto& r = bar.AddComponent<UiRect>();
  r.anchor = {0.5f, 1}, r.pivot = {0.5f, 1}, r.size = {540, 150};
  bar.AddComponent<Panel>().color = {0.2f, 0.25f, 0.4f, 0.8f};
  for (int i = 0; i < 4; ++i) {
    GameObject& thumb = s.CreateObject("Thumb");
    thumb.SetLocalPosition({40, 0, -10});
    thumb.AddComponent<Camera>().orthographicSize = 3;
    GameObject& button = s.CreateObject("Button", &bar);
    auto& br = button.AddComponent<UiRect>();
    br.anchor = {0, 0.5f}, br.pivot = {0, 0.5f}, br.size = {76, 130};
    button.SetLocalPosition({10 + float(i) * 86, 0, 0});
    if (buttons) button.AddComponent<Button>().color = {0.9f, 0.4f, 0.5f, 0.9f};
    GameObject& pic = s.CreateObject("Picture", &button);
    pic.AddComponent<UiRect>().stretch = true;
    pic.GetComponent<UiRect>()->margin = 5;
    auto& rp = pic.AddComponent<RenderPicture>();
    rp.camera = thumb.Handle();
    rp.color = tint;
  }
  SdlBackend backend;
  SdlBackend::Options o;
  o.software = true, o.audio = false, o.width = 540, o.height = 960;
  EXPECT_TRUE(backend.Open(o)) << backend.Error();
  for (int i = 0; i < 3; ++i) {
    engine.Frame(1 / 60.0f);
    backend.Draw(engine);
  }
  // The second button's picture, in the bar along the bottom.
  return {backend.Capture(), {10 + 86 + 38, 960 - 75}};
}

int Differing(const PixelImage& a, const PixelImage& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4) n += std::memcmp(&a.rgba[i], &b.rgba[i], 4) != 0;
  return n;
}

TEST(LivePictureCover, LeavingOutWhatAnOpaquePictureHidesChangesNoPixel) {
  Shot opaque = Draw(Color::White(), true);
  Shot blended = Draw({1, 1, 1, 0.999f}, true);  // still copied at full strength
  ASSERT_FALSE(opaque.image.Empty());
  EXPECT_EQ(Differing(opaque.image, blended.image), 0);

}

TEST(LivePictureCover, ASeeThroughPictureStillShowsTheButtonUnderIt) {
  Shot withButtons = Draw({1, 1, 1, 0.5f}, true);
  Shot without = Draw({1, 1, 1, 0.5f}, false);
  Vec2 at = withButtons.pictureCentre;
  const uint8_t* a = withButtons.image.At(int(at.x), int(at.y));
  const uint8_t* b = without.image.At(int(at.x), int(at.y));
  EXPECT_NE(std::memcmp(a, b, 3), 0) << "the button under a half-clear picture is missing";
}

}  // namespace
