/*
 * Connects an engine to SDL. Open starts the video system, then the window, then the texture store
 * and the drawers, which all share the window's one renderer. After that each frame runs
 * PumpEvents, which turns SDL events into input in design units, then Draw, which paints the
 * scene, and then Present. Both PumpEvents and Draw refresh the letterbox first, so presses and
 * pixels go through the mapping for the current window size. All state sits in Impl, and Open has
 * to succeed before a frame can be drawn.
 */
#include "platform/sdl/SdlBackend.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/TextBounds.h"
#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/sdl/GlyphAtlas.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/TextureStore.h"
#include "platform/ads/LocalVideoService.h"
#include "platform/sdl/OverlayDrawer.h"
#include "platform/sdl/UiDrawer.h"
#include "platform/sdl/WorldDrawer.h"

namespace sf {

namespace {
// Finger ids start at 1, so the mouse never shares a pointer with a touch.
constexpr int kMousePointer = 0;
constexpr Color kBars{0.035f, 0.04f, 0.07f, 1};
}  // namespace

// The audio member is declared before the video and drawing members, so it is destroyed after
// them, but still before the SDL_Quit in ~SdlBackend.
struct SdlBackend::Impl {
  bool sdlStarted = false;
  bool noDisplay = false;
  std::string error;
  SdlAudioDevice audio;
  std::unique_ptr<SdlVideo> videoOwner = std::make_unique<SdlVideo>();
  // Shorthand for the object that videoOwner holds; it dangles once the destructor resets the
  // owner.
  SdlVideo& video = *videoOwner;
  std::unique_ptr<TextureStore> store;
  std::unique_ptr<GlyphAtlas> text;
  std::unique_ptr<WorldDrawer> world;
  std::unique_ptr<UiDrawer> ui;
  std::unique_ptr<OverlayDrawer> overlay;
  // SDL's finger id to the pointer id given to the input. An entry lives from the finger's press
  // to its lift.
  std::map<SDL_FingerID, int> fingers;
  int nextFinger = 1;
  // Whether a left press was passed on and its release is still due.
  bool mouseDown = false;
  uint64_t frame = 0;
  DisplayScale displayScale;  ///< the letterbox's scale, for the scene dump

  // The UI and world drawers go before the text and the store they were built on. The store must
  // go before the video, because its destructor destroys textures and SDL needs their renderer
  // alive for that.
  ~Impl() {
    ui.reset();
    world.reset();
    text.reset();
    store.reset();
    videoOwner.reset();
    // SDL counts the starts of each subsystem, so this is called only to match a start that
    // succeeded.
    if (sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  // Mouse positions come in window points, which differ from pixels on a high-DPI display, hence
  // the two steps. With 2 pixels per point, a 1280 x 1920 output has scale 2 and offset (100, 0):
  // point (320, 200) is pixel (640, 400) and design position (270, 200).
  Vec2 WindowToDesign(Vec2 points) { return video.Box().ToDesign(video.PointsToPixels(points)); }
  // SDL gives touches as fractions of the window from 0 to 1, so multiplying by the output size
  // yields pixels directly.
  Vec2 FingerToDesign(float nx, float ny) { return video.Box().ToDesign({nx * video.Box().output.x, ny * video.Box().output.y}); }
  void HandleKey(const SDL_KeyboardEvent& k, Input& in);
  void HandleMouse(const SDL_Event& e, Input& in);
  void HandleFinger(const SDL_TouchFingerEvent& f, Input& in);
};

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) {}
// Impl has to close its device and window while SDL is still running. SDL_Quit then ends every
// subsystem whatever its count, which would pull SDL from under a second backend.
SdlBackend::~SdlBackend() { impl_.reset(); SDL_Quit(); }

const std::string& SdlBackend::Error() const { return impl_->error; }
bool SdlBackend::NoDisplay() const { return impl_->noDisplay; }
// SDL returns null while no video driver is running; that becomes an empty string.
std::string SdlBackend::VideoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "";
}
// Also false before the video system has started, since the driver name is empty then.
bool SdlBackend::OnRealDisplay() const {
  std::string d = VideoDriver();
  return !d.empty() && d != "offscreen" && d != "dummy";
}
bool SdlBackend::HasVsync() const { return impl_->video.HasVsync(); }
std::string SdlBackend::RendererName() const { return impl_->video.RendererName(); }
AudioDevice& SdlBackend::Audio() { return impl_->audio; }

// On failure whatever was already started stays up until the destructor undoes it. Sound is
// optional: the result of opening the audio device does not change the result here.
bool SdlBackend::Open(const Options& o) {
  Impl& m = *impl_;
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive once, as fingers
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
#ifdef __EMSCRIPTEN__
  bool displayKnown = true;  // a browser page always has its canvas
#else
  // A driver named in SDL_VIDEODRIVER counts as known, because the caller has chosen it, even if
  // it shows nothing.
  bool displayKnown = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
#endif
  if (!displayKnown) {
    // Probing for a display that is not there only prints noise.
    if (o.requireDisplay) {
      m.noDisplay = true;
      m.error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)";
      return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    m.noDisplay = true;
    m.error = std::string("cannot start the video system: ") + SDL_GetError();
    return false;
  }
  // Set before the checks below, so that their early returns still lead to a matching quit in
  // ~Impl.
  m.sdlStarted = true;
  // The variables promised a display but SDL settled on a driver that shows nothing. A driver
  // asked for by name is let through.
  if (o.requireDisplay && !OnRealDisplay() && displayKnown && !std::getenv("SDL_VIDEODRIVER")) {
    m.noDisplay = true;
    m.error = "no display to open a window on";
    return false;
  }
  SdlVideo::Options vo;
  vo.title = o.title;
  vo.width = o.width;
  vo.height = o.height;
  // With no screen to show it on, the software renderer draws the same picture on
  // every machine.
  vo.software = o.software || !OnRealDisplay();
  vo.icon = o.icon;
  // The renderer exists only from here on. The objects below are made in the order they need each
  // other: store, text, world, UI.
  if (!m.video.Open(vo, m.error)) return false;
  m.store = std::make_unique<TextureStore>(m.video.Renderer());
  m.text = std::make_unique<GlyphAtlas>(m.video.Renderer(), *m.store);
  m.world = std::make_unique<WorldDrawer>(m.video.Renderer(), *m.store, *m.text);
  m.ui = std::make_unique<UiDrawer>(m.video.Renderer(), *m.store, *m.text, *m.world);
  m.overlay = std::make_unique<OverlayDrawer>(m.video.Renderer(), *m.text);
  // A picture taken with no display needs no sound.
  if (o.audio && (OnRealDisplay() || std::getenv("SDL_AUDIODRIVER"))) m.audio.Open();
  return true;
}

void SdlBackend::Impl::HandleKey(const SDL_KeyboardEvent& k, Input& in) {
  // Holding a key acts once; otherwise a held F11 would flip fullscreen back and forth.
  if (k.repeat) return;
  bool altEnter = (k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT);
  // Comes before the modifier check below, which would swallow Alt+Enter.
  if (k.keysym.sym == SDLK_F11 || altEnter) video.ToggleFullscreen();
  // The game's keys: Escape closes the top window (or opens the settings), M mutes
  // the music. With Ctrl, Alt or the system key held they belong to the desktop.
  if (k.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return;
  if (k.keysym.sym == SDLK_ESCAPE) in.KeyDown("Escape");
  if (k.keysym.sym == SDLK_m) in.KeyDown("M");
  // Moving about: the number keys (main row and keypad), the arrows, U and L; S shows
  // the statistics.
  SDL_Keycode c = k.keysym.sym;
  // SDL's codes for the main digits are consecutive, so the distance from SDLK_0 gives the
  // character: SDLK_7 becomes "7".
  if (c >= SDLK_0 && c <= SDLK_9) in.KeyDown(std::string(1, char('0' + (c - SDLK_0))));
  if (c >= SDLK_KP_1 && c <= SDLK_KP_9) in.KeyDown(std::string(1, char('1' + (c - SDLK_KP_1))));
  // On the keypad SDL numbers 0 after 9, outside the range above.
  if (c == SDLK_KP_0) in.KeyDown("0");
  if (c == SDLK_LEFT) in.KeyDown("Left");
  if (c == SDLK_RIGHT) in.KeyDown("Right");
  if (c == SDLK_u) in.KeyDown("U");
  if (c == SDLK_l) in.KeyDown("L");
  if (c == SDLK_s) in.KeyDown("S");
}

void SdlBackend::Impl::HandleMouse(const SDL_Event& e, Input& in) {
  if (e.type == SDL_MOUSEMOTION) {
    // Moves count only during a press, so hovering never reaches the input. Mouse events SDL makes
    // from touches are ignored, or a tap would arrive twice.
    if (mouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
      in.PointerMove(kMousePointer, WindowToDesign({float(e.motion.x), float(e.motion.y)}));
    return;
  }
  const SDL_MouseButtonEvent& b = e.button;
  if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
  Vec2 p = WindowToDesign({float(b.x), float(b.y)});
  // The flag keeps presses and releases paired: a second press is dropped, and so is a release
  // whose press was not seen here.
  if (e.type == SDL_MOUSEBUTTONDOWN && !mouseDown) {
    mouseDown = true;
    in.PointerDown(kMousePointer, p);
  } else if (e.type == SDL_MOUSEBUTTONUP && mouseDown) {
    mouseDown = false;
    in.PointerUp(kMousePointer, p);
  }
}

void SdlBackend::Impl::HandleFinger(const SDL_TouchFingerEvent& f, Input& in) {
  Vec2 p = FingerToDesign(f.x, f.y);
  if (f.type == SDL_FINGERDOWN) {
    // Each touch gets a new number, even if SDL reuses its finger id, so a new tap cannot be taken
    // for the continuation of an old one.
    int id = nextFinger++;
    fingers[f.fingerId] = id;
    in.PointerDown(id, p);
    return;
  }
  auto it = fingers.find(f.fingerId);
  // A move or lift without a recorded press has no pointer to act on.
  if (it == fingers.end()) return;
  if (f.type == SDL_FINGERMOTION) {
    in.PointerMove(it->second, p);
  } else {
    in.PointerUp(it->second, p);
    fingers.erase(it);
  }
}

bool SdlBackend::PumpEvents(Engine& engine) {
  Impl& m = *impl_;
  Input& in = engine.GetInput();
  // Refreshed before the events are read, so their positions are converted with the window's
  // present size.
  m.displayScale.pixelsPerUnit = m.video.UpdateLetterbox().scale;
  engine.Provide(&m.displayScale);
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      // The loop still empties the queue after a quit; the caller learns of it from the return
      // value.
      case SDL_QUIT: open = false; break;
      case SDL_KEYDOWN: m.HandleKey(e.key, in); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION: m.HandleMouse(e, in); break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: m.HandleFinger(e.tfinger, in); break;
      default: break;
    }
  }
  return open;
}

void SdlBackend::Draw(Engine& engine) {
  Impl& m = *impl_;
  SDL_Renderer* r = m.video.Renderer();
  const Letterbox& box = m.video.UpdateLetterbox();
  Scene& scene = engine.GetScene();
  // Both collections come first, because the pictures, the covered areas and the drawing below all
  // work from the lists they build.
  m.world->Collect(scene);
  m.ui->Collect(scene);
  m.ui->RenderPictures(scene, m.frame);
  // A clip left set would also cut off the bars.
  SDL_RenderSetClipRect(r, nullptr);
  SDL_Rect screen = box.ScreenRect();
  // The screen itself is covered by the world's opaque background: only the bars
  // beside or above and below it are cleared.
  SDL_Color bars = ToSdl(kBars);
  SDL_SetRenderDrawColor(r, bars.r, bars.g, bars.b, 255);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  int ow = int(box.output.x), oh = int(box.output.y);
  // The top and bottom bars span the full width, the side bars only the screen's height, so none
  // overlap. With a 1080 x 1920 screen at x 100 in a 1280 x 1920 output, both side bars are 100
  // wide and the other two have no height and are skipped.
  const SDL_Rect sides[4] = {{0, 0, ow, screen.y},
                             {0, screen.y + screen.h, ow, oh - screen.y - screen.h},
                             {0, screen.y, screen.x, screen.h},
                             {screen.x + screen.w, screen.y, ow - screen.x - screen.w, screen.h}};
  for (const SDL_Rect& bar : sides)
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(r, &bar);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_FRect target{float(screen.x), float(screen.y), float(screen.w), float(screen.h)};
  if (Camera* cam = FindMainCamera(scene)) {
    // The world under the opaque live pictures of the UI is never seen.
    m.world->Draw(*cam, target, true, m.ui->OpaqueAreas(box));
  } else {
    // Without a main camera nothing paints the background, so a flat colour covers the previous
    // frame.
    SDL_SetRenderDrawColor(r, 24, 28, 44, 255);
    SDL_RenderFillRect(r, &screen);
  }
  m.ui->Draw(box);
  if (const auto* video = engine.Find<LocalVideoService>()) m.overlay->Draw(*video, box);
  // Comes after all drawing, because it may destroy textures that have gone unused.
  m.store->EndFrame();
  m.text->EndFrame();
  m.frame++;
}

// SDL leaves the back buffer undefined after presenting, so each Draw has to repaint the whole
// window, bars included.
void SdlBackend::Present() { SDL_RenderPresent(impl_->video.Renderer()); }

PixelImage SdlBackend::Capture() const { return impl_->video.ReadPixels(); }

// Before Open has succeeded the store and the world drawer are null and their counts stay zero.
SdlBackend::Stats SdlBackend::GetStats() const {
  Stats s;
  if (impl_->store) {
    s.texturesCreated = impl_->store->Created();
    s.pictureTextures = impl_->store->PictureCount();
  }
  if (impl_->world) s.worldItems = impl_->world->ItemCount(), s.stillItems = impl_->world->StillCount();
  return s;
}

}  // namespace sf
