// Runs the real SDL backend under SDL's offscreen video driver and dummy audio.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/EngineComponents.h"
#include "platform/ui/Button.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/Input.h"
#include "platform/render/PixelImage.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/ScrollView.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/WindowApp.h"

using namespace sf;

namespace {

/// Counts the touches that reach the world.
class TouchProbe : public ComponentBase<TouchProbe> {
 public:
  static constexpr std::string_view kTypeName = "TouchProbe";
  // Static, so tests can read it without finding the component. It outlives each test, which is
  // why SetUp sets it back to 0.
  static inline int worldTouches = 0;
  void Update(float) override {
    Input& in = GetEngine().GetInput();
    // Counting just the Began phase makes one tap count once, however many frames the touch lasts.
    for (int i = 0; i < in.TouchCount(); ++i)
      if (in.GetTouch(i).phase == TouchPhase::Began) worldTouches++;
  }
};

// Loads the probe scene into a fresh engine for each test, then lets the test run the window app
// on it with a script of timed input. After Run returns, the engine is still there to be asked
// about clicks and touches.
class SdlScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before any window is opened, since SDL reads the driver names when it starts up; the
    // final 1 overrides a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TouchProbe::worldTouches = 0;
    ComponentRegistry r;
    RegisterPlatformComponents(r);
    r.Register<TouchProbe>();
    SceneLoader(engine, r).LoadFile(std::filesystem::path(SHRINKFALL_TEST_DIR) / "platform/sdl/fixtures/probe_scene.json");
  }
  // Nothing is checked here: the path must exist in the fixture scene and its object must carry a
  // Button.
  Button& ButtonAt(const char* path) { return *engine.GetScene().FindPath(path)->GetComponent<Button>(); }
  // Returns the app's exit code, 0 on success. Each script line is a time in seconds and a
  // command, and a script meant to succeed ends with "quit".
  int Run(const std::string& script, const std::string& shot = "") {
    WindowRunOptions o;
    o.scriptText = script;
    o.screenshot = shot;
    o.software = true;
    return RunWindowApp(engine, o);
  }
  Engine engine;
};

// The process id in the name keeps runs going on at the same time from overwriting each other's
// files.
std::filesystem::path TempFile(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("shrinkfall-sdl-" + std::to_string(::getpid()) + "-" + name);
}

}  // namespace

// The tap lands on a button lying over the world, so it must be heard once by the listener and not
// at all by TouchProbe. Quitting 0.4 seconds later leaves time for the release.
TEST_F(SdlScene, ScriptedTapOnAButtonFiresItAndNotTheWorld) {
  int heard = 0;
  ButtonAt("Menu/Buy").AddListener([&] { heard++; });
  ASSERT_EQ(Run("0.2 tap 140 810\n0.6 quit\n"), 0);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(TouchProbe::worldTouches, 0);
}

TEST_F(SdlScene, TapOnANamedControlLandsOnItsCentre) {
  ASSERT_EQ(Run("0.1 tap Menu/Buy\n0.4 quit\n"), 0);
  EXPECT_EQ(ButtonAt("Menu/Buy").ClickCount(), 1);
}

TEST_F(SdlScene, TapsOnADisabledButtonOrACoveringPanelNeverReachTheWorld) {
  int locked = 0;
  ButtonAt("Menu/Locked").AddListener([&] { locked++; });
  // Disabled button, bare panel, then open world: only the last is the world's.
  ASSERT_EQ(Run("0.1 tap 400 810\n0.3 tap 20 940\n0.5 tap 270 300\n0.8 quit\n"), 0);
  EXPECT_EQ(locked, 0);
  EXPECT_EQ(ButtonAt("Menu/Locked").ClickCount(), 0);
  EXPECT_EQ(TouchProbe::worldTouches, 1);
}

TEST_F(SdlScene, ScriptNamingAMissingObjectFailsWithItsLine) {
  // Capturing has to begin before the run, and GetCapturedStderr below ends it.
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run("0.1 tap Menu/Nowhere\n"), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("line 1: no object 'Menu/Nowhere'"), std::string::npos);
}

// Runs for a set time instead of a script, saves a picture, decodes it and compares single pixels
// with known colours. The window size is fixed because the probe points are pixel coordinates.
TEST_F(SdlScene, ScreenshotShowsTheSceneAtProbePoints) {
  std::filesystem::path shot = TempFile("probe.png");
  WindowRunOptions o;
  o.seconds = 0.1;
  o.screenshot = shot.string();
  o.software = true;
  o.width = 540;
  o.height = 960;
  ASSERT_EQ(RunWindowApp(engine, o), 0);
  std::ifstream f(shot, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
  PixelImage img;
  ASSERT_TRUE(PixelImage::DecodeStoredPng(bytes, img));
  std::filesystem::remove(shot);
  ASSERT_EQ(img.width, 540);
  ASSERT_EQ(img.height, 960);
  struct Probe {
    const char* what;
    int x, y;
    uint8_t r, g, b;
  };
  // The red box's inner corner and the point outside the ball are both 55 pixels left of and 55
  // above their shape's centre. There the box must be filled, while the ball, about 78 pixels from
  // its centre at that point, must show background; a ball drawn as a square would fail.
  const Probe probes[] = {
      {"camera background", 270, 80, 0x1d, 0x2b, 0x4a},
      {"red box centre", 150, 240, 0xe8, 0x41, 0x3c},
      {"red box inner corner", 95, 185, 0xe8, 0x41, 0x3c},
      {"green ball centre", 390, 240, 0x3c, 0xcf, 0x6e},
      {"outside the ball's round edge", 335, 185, 0x1d, 0x2b, 0x4a},
      {"menu panel", 20, 700, 0xf4, 0xf1, 0xe8},
      {"buy button face", 80, 790, 0x40, 0x8c, 0xf2},
  };
  for (const Probe& p : probes) {
    const uint8_t* px = img.At(p.x, p.y);
    SCOPED_TRACE(p.what);
    // A tolerance of 6 per channel allows for rounding in blending and still tells the probed
    // colours apart.
    EXPECT_NEAR(px[0], p.r, 6);
    EXPECT_NEAR(px[1], p.g, 6);
    EXPECT_NEAR(px[2], p.b, 6);
  }
  // The label is white text on the dark background: some pixels near its centre are bright.
  int bright = 0;
  for (int y = 370; y < 410; ++y)
    for (int x = 240; x < 300; ++x) bright += img.At(x, y)[0] > 200 && img.At(x, y)[2] > 200;
  // The window holds 60 by 40, or 2400, pixels, so more than 20 bright ones show that text was
  // drawn without depending on exact glyph shapes.
  EXPECT_GT(bright, 20);
}

TEST(SdlBackendSetup, RefusesToOpenAWindowWithNoDisplayUnlessAskedFor) {
  // Earlier tests in the same process set this to "offscreen", which would let the window open
  // without a display.
  unsetenv("SDL_VIDEODRIVER");
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (display || wayland) GTEST_SKIP() << "a display is present";
  SdlBackend b;
  SdlBackend::Options o;
  o.audio = false;
  EXPECT_FALSE(b.Open(o));
  EXPECT_TRUE(b.NoDisplay());
}

namespace {
// The fixture class's setup for tests that choose their own scene file. The registry is local, as
// in SetUp, and is gone once loading is done.
void LoadShowcase(Engine& e, const char* file) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ComponentRegistry r;
  RegisterPlatformComponents(r);
  SceneLoader(e, r).LoadFile(std::filesystem::path(SHRINKFALL_TEST_DIR) / "platform/sdl/fixtures" / file);
}
}  // namespace

// Creating textures in every frame would be slow and easy to miss by eye. Ten frames let the
// screen make what it needs; the counter must then stand still for twenty more.
TEST(SdlShowcase, AFullScreenCreatesNoTexturesOnceSteady) {
  for (const char* file : {"showcase_select.json", "showcase_upgrades.json"}) {
    SCOPED_TRACE(file);
    Engine e;
    LoadShowcase(e, file);
    SdlBackend b;
    SdlBackend::Options o;
    o.software = true;
    o.audio = false;
    ASSERT_TRUE(b.Open(o)) << b.Error();
    for (int i = 0; i < 10; ++i) {
      e.Frame(1 / 60.0f);
      b.Draw(e);
    }
    uint64_t before = b.GetStats().texturesCreated;
    for (int i = 0; i < 20; ++i) {
      e.Frame(1 / 60.0f);
      b.Draw(e);
    }
    EXPECT_EQ(b.GetStats().texturesCreated, before);
  }
}

// The drag moves 400 pixels left, from x = 500 to 100, in 0.3 seconds, and ends well before the
// quit. It must scroll the row by more than 300 and count as a click on none of the 18 levels,
// though it begins and ends with a press and a release.
TEST(SdlShowcase, NamedTapsPressUpgradeButtonsAndADragScrollsTheLevelRow) {
  Engine e;
  LoadShowcase(e, "showcase_upgrades.json");
  WindowRunOptions o;
  o.software = true;
  o.scriptText =
      "0.1 tap WeaponUpgrades/TrackDamage/Buy\n"
      "0.3 tap WeaponUpgrades/TrackSpeed/Buy\n"
      "0.5 drag 500 880 100 880 0.3\n"
      "1.2 quit\n";
  ASSERT_EQ(RunWindowApp(e, o), 0);
  auto clicks = [&](const char* path) { return e.GetScene().FindPath(path)->GetComponent<Button>()->ClickCount(); };
  EXPECT_EQ(clicks("WeaponUpgrades/TrackDamage/Buy"), 1);
  EXPECT_EQ(clicks("WeaponUpgrades/TrackSpeed/Buy"), 0);
  int levelClicks = 0;
  for (int l = 0; l < 18; ++l) levelClicks += clicks(("LevelRow/Content/Level" + std::to_string(l)).c_str());
  EXPECT_EQ(levelClicks, 0);
  EXPECT_GT(e.GetScene().Find("LevelRow")->GetComponent<ScrollView>()->Offset(), 300);
}

namespace {

/// The bounds of the pixels of `img` near a colour, inside a window of it.
struct Spread {
  // The starting bounds are impossible on purpose, so the first match replaces them all. With
  // count 0 they mean nothing, so check the count before using a width or height.
  int count = 0, minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};
// The window leaves out x1 and y1. The const_cast is there just to call At on a const image; the
// pixels are read, not changed.
Spread PixelsLike(const PixelImage& img, int x0, int y0, int x1, int y1, bool (*like)(const uint8_t*)) {
  Spread s;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (like(const_cast<PixelImage&>(img).At(x, y))) {
        s.count++;
        s.minX = std::min(s.minX, x), s.maxX = std::max(s.maxX, x);
        s.minY = std::min(s.minY, y), s.maxY = std::max(s.maxY, y);
      }
  return s;
}
// White and Dark leave a wide gap between them: the grey ground, 0xa0 or 160 per channel, falls in
// neither, so just the text and its outline are counted.
bool White(const uint8_t* p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; }
bool Dark(const uint8_t* p) { return p[0] < 40 && p[1] < 40 && p[2] < 40; }

}  // namespace

// World labels on a light grey ground (60 pixels a unit): a long text shrinks to its
// fit width, a label on a tiny object keeps its floor size, and the dark outline
// rings the white text so it reads on any colour.
TEST(SdlWorldLabels, FitTheirWidthKeepTheirFloorAndCarryTheirOutline) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine;
  ComponentRegistry r;
  RegisterPlatformComponents(r);
  // An orthographic size of 8 shows 16 units over 960 pixels, hence 60 pixels a unit with the
  // origin at (270, 480). "Fitted" at (-2, 4) therefore lands at (270 - 120, 480 - 240) = (150,
  // 240), and "Plain" at (0, -3) lands at (270, 660). Moving a label or the camera means moving
  // the windows searched below.
  nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
    {"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 8, "background": "#a0a0a0"}]},
    {"name": "Fitted", "position": [-2, 4], "components": [{"type": "TextLabel", "text": "88.8", "fontSize": 1.0,
      "fitWidth": 1.0, "bold": true, "outlineColor": "#000000"}]},
    {"name": "Tiny", "position": [2, 4], "scale": 0.05, "children": [{"name": "HP", "components": [
      {"type": "TextLabel", "text": "88", "fontSize": 0.3, "minPixelSize": 14, "bold": true, "outlineColor": "#000000"}]}]},
    {"name": "Plain", "position": [0, -3], "scale": 0.05, "components": [
      {"type": "TextLabel", "text": "88", "fontSize": 0.3, "bold": true}]}]})");
  SceneLoader(engine, r).LoadJson(scene, "labels");
  std::filesystem::path shot = TempFile("labels.png");
  WindowRunOptions o;
  o.seconds = 0.05;
  o.screenshot = shot.string();
  o.software = true;
  o.width = 540;
  o.height = 960;
  ASSERT_EQ(RunWindowApp(engine, o), 0);
  std::ifstream f(shot, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
  PixelImage img;
  ASSERT_TRUE(PixelImage::DecodeStoredPng(bytes, img));
  std::filesystem::remove(shot);
  // "Fitted" stands at (150, 240); unfitted, its 60-pixel text would be some 150 wide.
  Spread fitted = PixelsLike(img, 30, 180, 270, 300, White);
  // Stops here if nothing white was found, since the width below would be worked out from the
  // starting bounds.
  ASSERT_GT(fitted.count, 30);
  // The fit width of 1 unit is 60 pixels; 2 more are allowed for soft edges.
  EXPECT_LE(fitted.maxX - fitted.minX + 1, 62);
  EXPECT_GT(PixelsLike(img, 30, 180, 270, 300, Dark).count, fitted.count / 2) << "outlined";
  // "Tiny" stands at (390, 240): drawn to scale it would be under a pixel high.
  Spread tiny = PixelsLike(img, 340, 200, 440, 280, White);
  EXPECT_GT(tiny.count, 20);
  // Digits are shorter than the font size they are drawn at, so a floor of 14 is checked as at
  // least 8 pixels of height.
  EXPECT_GE(tiny.maxY - tiny.minY + 1, 8) << "at least its floor's digits";
  // "Plain" has no floor: nothing drawn at its size.
  EXPECT_EQ(PixelsLike(img, 220, 620, 320, 700, White).count, 0);
}
