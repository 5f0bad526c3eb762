// Time to draw one frame of a full game screen with the software renderer at the
// design resolution (SDL's offscreen driver): 500 balls with hit point labels,
// 66 weapons, 18 levels and a row of 18 live level thumbnails. The renderer's queue is
// flushed inside the timed region, so the frame's drawing is charged to the frame.
// Beside it, in turn with it, the time to draw one opaque full-screen texture: the
// memory-bandwidth floor of a software renderer. Also counts textures created per
// frame once the screen is steady (the target is none).
//
// Then the payout figures at their worst: 500 balls finishing within a second through
// the six finishes of the level in view (figures merge by finish, as in the game;
// FEEDBACK_UNMERGED=1 gives every ball its own, filling the pool); each such frame is
// drawn with and without the figures.
//
// FRAME_BENCH_SHOT=file.png writes the last frame (drawn once more, untimed).
//
// Prints RESULT frame_draw_ms (median frame), frame_fill_ms (median full-screen copy),
// frame_draw_fill_ratio, textures_per_frame and frame_feedback_ratio (the frame with
// the figures over the same frame without them).
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Panel.h"
#include "platform/render/RenderPicture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/Camera.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiRect.h"
#include "platform/sdl/SdlBackend.h"
#include "services/ScoreFeedback.h"
#include "BenchSupport.h"

using namespace sf;

namespace {

constexpr int kLevels = 18, kBalls = 500, kWeapons = 66;
constexpr float kLevelSpacing = 12;

PicturePart Part(SpriteShape shape, Vec2 size, Color color, Vec2 offset = {}, float outline = 0,
                 Color outlineColor = {0, 0, 0, 0}) {
  PicturePart p;
  p.shape = shape, p.size = size, p.color = color, p.offset = offset;
  p.outlineWidth = outline, p.outlineColor = outlineColor;
  return p;
}

struct BenchScene {
  std::vector<GameObject*> balls, weapons;
  std::vector<TextLabel*> labels;
};

void BuildLevels(Scene& s) {
  for (int l = 0; l < kLevels; ++l) {
    GameObject& root = s.CreateObject("Level" + std::to_string(l));
    root.SetLocalPosition({l * kLevelSpacing, 0, 0});
    for (int side = -1; side <= 1; side += 2) {
      GameObject& wall = s.CreateObject("Wall", &root);
      wall.SetLocalPosition({side * 4.4f, 0, 0});
      wall.AddComponent<SpriteRenderer>().picture =
          Picture::Single(Part(SpriteShape::RoundedBox, {0.4f, 15}, {0.27f, 0.33f, 0.5f, 1}));
    }
    for (int i = 0; i < 30; ++i) {
      GameObject& peg = s.CreateObject("Peg", &root);
      peg.SetLocalPosition({-3.5f + float(i % 6) * 1.4f + (i / 6 % 2) * 0.7f, 5 - float(i / 6) * 1.6f, 0});
      peg.AddComponent<SpriteRenderer>().picture = Picture::Single(
          Part(SpriteShape::Circle, {0.3f, 0.3f}, {0.85f, 0.88f, 0.95f, 1}, {}, 0.05f, {0.4f, 0.45f, 0.6f, 1}));
    }
  }
}

void BuildActors(Scene& s, BenchScene& out) {
  Picture ball = Picture::Single(Part(SpriteShape::Circle, {0.5f, 0.5f}, Color::White(), {}, 0.05f, {0, 0, 0, 0.35f}));
  for (int i = 0; i < kBalls; ++i) {
    // 40% on the level in view, the rest spread over the others.
    int level = i % 5 < 2 ? 0 : 1 + i % (kLevels - 1);
    GameObject& b = s.CreateObject("Ball");
    b.SetLocalPosition({level * kLevelSpacing - 3.8f + float(i * 37 % 76) * 0.1f, -6.5f + float(i * 53 % 130) * 0.1f, 0});
    auto& sprite = b.AddComponent<SpriteRenderer>();
    sprite.picture = ball;
    sprite.color = {0.4f + float(i % 3) * 0.2f, 0.6f, 1 - float(i % 4) * 0.2f, 1};
    sprite.sortingOrder = 5;
    GameObject& hp = s.CreateObject("HP", &b);
    auto& label = hp.AddComponent<TextLabel>();
    label.fontSize = 0.22f;
    label.bold = true;
    label.sortingOrder = 6;
    out.balls.push_back(&b);
    out.labels.push_back(&label);
  }
  Picture gun{{Part(SpriteShape::Circle, {0.7f, 0.7f}, {0.95f, 0.65f, 0.2f, 1}, {}, 0.06f, {0.45f, 0.28f, 0.05f, 1}),
               Part(SpriteShape::RoundedBox, {0.22f, 0.6f}, {0.3f, 0.3f, 0.35f, 1}, {0, 0.35f})}};
  for (int i = 0; i < kWeapons; ++i) {
    GameObject& w = s.CreateObject("Weapon");
    w.SetLocalPosition({(i % kLevels) * kLevelSpacing - 2.5f + float(i / kLevels) * 1.7f, -1.0f - float(i / kLevels), 0});
    w.AddComponent<SpriteRenderer>().picture = gun;
    w.GetComponent<SpriteRenderer>()->sortingOrder = 4;
    out.weapons.push_back(&w);
  }
}

void BuildUi(Scene& s) {
  GameObject& cam = s.CreateObject("Main Camera");
  cam.SetLocalPosition({0, 0, -10});
  cam.AddComponent<Camera>().background = {0.11f, 0.15f, 0.27f, 1};
  GameObject& bar = s.CreateObject("LevelBar");
  auto& r = bar.AddComponent<UiRect>();
  r.anchor = {0.5f, 1}, r.pivot = {0.5f, 1}, r.size = {540, 150};
  bar.AddComponent<Panel>();
  bar.AddComponent<ScrollView>();
  GameObject& content = s.CreateObject("Content", &bar);
  content.AddComponent<UiRect>().stretch = true;
  bar.GetComponent<ScrollView>()->content = content.Handle();
  for (int l = 0; l < kLevels; ++l) {
    GameObject& thumbCam = s.CreateObject("ThumbCamera" + std::to_string(l));
    thumbCam.SetLocalPosition({l * kLevelSpacing, 0, -10});
    thumbCam.AddComponent<Camera>().orthographicSize = 8;
    GameObject& button = s.CreateObject("LevelButton", &content);
    auto& br = button.AddComponent<UiRect>();
    br.anchor = {0, 0.5f}, br.pivot = {0, 0.5f}, br.size = {76, 130};
    button.SetLocalPosition({10 + l * 86.0f, 0, 0});
    button.AddComponent<Button>();
    GameObject& pic = s.CreateObject("Picture", &button);
    pic.AddComponent<UiRect>().stretch = true;
    pic.GetComponent<UiRect>()->margin = 5;
    auto& rp = pic.AddComponent<RenderPicture>();
    rp.camera = thumbCam.Handle();
    rp.refreshEvery = std::getenv("THUMBS_EVERY") ? std::atoi(std::getenv("THUMBS_EVERY")) : 2;
  }
  GameObject& money = s.CreateObject("Money");
  auto& mr = money.AddComponent<UiRect>();
  mr.anchor = {0.5f, 0}, mr.pivot = {0.5f, 0}, mr.size = {540, 70};
  auto& ml = money.AddComponent<TextLabel>();
  ml.text = "$12.34K";
  ml.fontSize = 40;
  ml.bold = true;
}

void Animate(BenchScene& b, int frame) {
  for (size_t i = 0; i < b.balls.size(); ++i) {
    int hp = 100 - int((i * 7 + size_t(frame)) % 90);
    b.labels[i]->SetText(std::to_string(hp));
    float s = 0.4f + float(hp) / 160.0f;
    b.balls[i]->SetLocalScale({s, s, 1});
    b.balls[i]->SetLocalEuler({0, 0, float((frame * 3 + int(i)) % 360)});
  }
  for (size_t i = 0; i < b.weapons.size(); ++i) b.weapons[i]->SetLocalEuler({0, 0, float((frame * 2 + int(i) * 11) % 360)});
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

/// Ten balls a frame (500 a second at 50 frames a second) finish on the level in view;
/// every frame is drawn with the figures and again
/// with their object switched off, in alternating order. The median of pairs of frames
/// with over the median without.
double FeedbackRatio(Engine& engine, SdlBackend& backend, BenchScene& bench, SDL_Renderer* renderer, int& frame) {
  GameObject& host = engine.GetScene().CreateObject("ScoreFeedback");
  auto& feedback = host.AddComponent<ScoreFeedback>();
  feedback.poolSize = 48;  // as the game's scene
  feedback.Start();
  const Color finishColors[3] = {{0.55f, 0.85f, 1, 1}, {1, 0.85f, 0.3f, 1}, {0.6f, 1, 0.6f, 1}};
  uint64_t paid = 0;
  const bool unmerged = std::getenv("FEEDBACK_UNMERGED") != nullptr;
  auto payout = [&] {
    for (int k = 0; k < 10; ++k, ++paid) {
      int finish = int(paid % 6);
      Vec2 at{-3.5f + float(finish) * 1.4f + float(paid % 7) * 0.05f, -6.8f};
      // Merged by finish, as the game's finishes pay (their handle is the key);
      // FEEDBACK_UNMERGED gives every ball its own figure, the pool's limit.
      uint64_t key = unmerged ? 0 : uint64_t(finish + 1);
      feedback.ShowMoney(1.5 + double(paid % 13), at, finishColors[finish % 3], key);
    }
    feedback.Update(0.02f);
  };
  using Ms = std::chrono::duration<double, std::milli>;
  auto timed = [&](bool shown) {
    host.SetActive(shown);
    auto t0 = std::chrono::steady_clock::now();
    backend.Draw(engine);
    SDL_RenderFlush(renderer);
    return Ms(std::chrono::steady_clock::now() - t0).count();
  };
  // Warm-up: every figure size of the pop and every digit gets its glyphs.
  for (int i = 0; i < 120; ++i, ++frame) {
    Animate(bench, frame);
    payout();
    timed(true);
  }
  const int kPairs = std::getenv("FRAME_BENCH_FRAMES") ? std::max(2, std::atoi(std::getenv("FRAME_BENCH_FRAMES"))) : 200;
  std::vector<double> with, without;
  for (int i = 0; i < kPairs; ++i, ++frame) {
    Animate(bench, frame);
    payout();
    // Alternating which goes first, so both see each half of the staggered thumbnails.
    if (i % 2 == 0) {
      with.push_back(timed(true));
      without.push_back(timed(false));
    } else {
      without.push_back(timed(false));
      with.push_back(timed(true));
    }
  }
  host.SetActive(true);
  std::vector<double> withPairs, withoutPairs;
  for (size_t i = 0; i + 1 < with.size(); i += 2) {
    withPairs.push_back(with[i] + with[i + 1]);
    withoutPairs.push_back(without[i] + without[i + 1]);
  }
  std::printf("feedback: %d figures busy, %zu frames each way\n", feedback.ActiveCount(), with.size());
  return Median(withPairs) / Median(withoutPairs);
}

}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine;
  BenchScene bench;
  BuildLevels(engine.GetScene());
  BuildActors(engine.GetScene(), bench);
  BuildUi(engine.GetScene());
  SdlBackend backend;
  SdlBackend::Options o;
  o.software = true;
  o.audio = false;
  o.width = 540, o.height = 960;
  if (!backend.Open(o)) {
    std::fprintf(stderr, "frame_draw_bench: %s\n", backend.Error().c_str());
    return 1;
  }
  // Warm-up: every ball size step, label digit and thumbnail texture gets made once.
  int frame = 0;
  for (; frame < 240; ++frame) {
    Animate(bench, frame);
    backend.Draw(engine);
  }
  // The backend's renderer, to flush its queue inside the timed region.
  SDL_Renderer* renderer = nullptr;
  for (Uint32 id = 1; id < 64 && !renderer; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) renderer = SDL_GetRenderer(w);
  if (!renderer) {
    std::fputs("frame_draw_bench: no renderer\n", stderr);
    return 1;
  }
  SDL_RenderFlush(renderer);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer, &outW, &outH);
  SDL_Texture* full = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, outW, outH);
  {
    std::vector<Uint32> pixels(size_t(outW) * size_t(outH), 0xff402818u);
    SDL_UpdateTexture(full, nullptr, pixels.data(), outW * 4);
    SDL_SetTextureBlendMode(full, SDL_BLENDMODE_NONE);
  }
  using Ms = std::chrono::duration<double, std::milli>;
  // FRAME_BENCH_FRAMES shortens the timed run (for callgrind, which counts only it).
  const int kFrames = std::getenv("FRAME_BENCH_FRAMES") ? std::max(2, std::atoi(std::getenv("FRAME_BENCH_FRAMES"))) : 300;
  uint64_t before = backend.GetStats().texturesCreated;
  std::vector<double> frames, fills;
  sf::bench::StartCounting();
  for (int i = 0; i < kFrames; ++i, ++frame) {
    Animate(bench, frame);
    auto t0 = std::chrono::steady_clock::now();
    backend.Draw(engine);
    SDL_RenderFlush(renderer);
    auto t1 = std::chrono::steady_clock::now();
    SDL_RenderCopy(renderer, full, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    auto t2 = std::chrono::steady_clock::now();
    frames.push_back(Ms(t1 - t0).count());
    fills.push_back(Ms(t2 - t1).count());
  }
  sf::bench::StopCounting();
  uint64_t created = backend.GetStats().texturesCreated - before;
  SDL_DestroyTexture(full);
  // FRAME_BENCH_SHOT=file.png keeps a picture of the scene (to compare drawings).
  if (const char* shot = std::getenv("FRAME_BENCH_SHOT")) {
    backend.Draw(engine);
    backend.Capture().WritePng(shot);
  }
  double feedbackRatio = FeedbackRatio(engine, backend, bench, renderer, frame);
  // Frames alternate between halves of the thumbnails: the median of pairs of frames.
  std::vector<double> pairs;
  for (size_t i = 0; i + 1 < frames.size(); i += 2) pairs.push_back((frames[i] + frames[i + 1]) * 0.5);
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  double frameMs = median(pairs), fillMs = median(fills);
  std::printf("renderer %s, %zu world items, %zu picture textures, %d x %d\n", backend.RendererName().c_str(),
              backend.GetStats().worldItems, backend.GetStats().pictureTextures, outW, outH);
  std::printf("RESULT frame_draw_ms %.3f ms\n", frameMs);
  std::printf("RESULT frame_fill_ms %.3f ms\n", fillMs);
  std::printf("RESULT frame_draw_fill_ratio %.2f x\n", frameMs / fillMs);
  std::printf("RESULT textures_per_frame %.3f count\n", double(created) / kFrames);
  std::printf("RESULT frame_feedback_ratio %.3f x\n", feedbackRatio);
  return 0;
}
