/*
 * Runs the engine in a window one frame at a time, with the backend, script player, clipboard and
 * clock kept in Impl. Open has to succeed before Step is called; it lends the engine the audio
 * device and clipboard, which Finish or the destructor withdraws. Step moves input, then game
 * time, then the picture, and queued script screenshots are written between drawing and
 * presenting. Failures are printed to stderr and kept in one status, which Finish returns.
 */
#include "platform/sdl/WindowLoop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/audio/AudioConnection.h"
#include "platform/Engine.h"
#include "platform/scene/FieldReader.h"
#include "platform/SceneDump.h"
#include "platform/TapScript.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/WindowApp.h"

namespace sf {

namespace {

constexpr double kFrame = 1.0 / 60.0;

void PrintNoDisplay(const std::string& why) {
  std::fprintf(stderr,
               "shrinkfall: %s.\n"
               "  To play, run it on a desktop session (DISPLAY or WAYLAND_DISPLAY set).\n"
               "  Without a display:\n"
               "    shrinkfall --headless --seconds 60                  simulate with no window\n"
               "    xvfb-run shrinkfall --seconds 10 --screenshot a.png  in a virtual display\n"
               "    SDL_VIDEODRIVER=offscreen shrinkfall --seconds 10 --screenshot a.png\n",
               why.c_str());
}

bool WriteShot(const SdlBackend& backend, const std::string& file) {
  std::string error;
  if (!backend.Capture().WritePng(file, &error)) {
    std::fprintf(stderr, "shrinkfall: %s\n", error.c_str());
    return false;
  }
  std::fprintf(stderr, "shrinkfall: wrote %s\n", file.c_str());
  return true;
}

std::optional<TapScriptPlayer> LoadScript(const WindowRunOptions& o) {
  if (o.script.empty() && o.scriptText.empty()) return std::nullopt;
  try {
    // The file wins when both a file and inline text are given.
    return TapScriptPlayer(o.script.empty() ? TapScript::Parse(o.scriptText, "script") : TapScript::Load(o.script));
  } catch (const LoadError& e) {
    std::fprintf(stderr, "shrinkfall: %s\n", e.what());
    // Rethrown so that Open can tell a bad script from having none, which returns nullopt.
    throw;
  }
}

/// SDL's clipboard, for "Copy save" and "Paste save".
class SdlClipboard : public Clipboard {
 public:
  std::string GetText() override {
    char* text = SDL_GetClipboardText();
    // SDL allocates the text, so it is copied before being freed; null becomes an empty string.
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
  }
  bool SetText(const std::string& text) override { return SDL_SetClipboardText(text.c_str()) == 0; }
};

}  // namespace

struct WindowLoop::Impl {
  Engine& engine;
  const WindowRunOptions& o;
  std::optional<TapScriptPlayer> script;
  SdlBackend backend;
  SdlClipboard clipboard;
  bool opened = false;
  bool fixed = false;
  bool pace = false;
  std::vector<std::string> shots;
  int status = 0;
  double elapsed = 0;
  Uint64 last = 0;
  Uint64 frameStart = 0;
  double freq = 1;

  Impl(Engine& e, const WindowRunOptions& options) : engine(e), o(options) {}
};

WindowLoop::WindowLoop(Engine& engine, const WindowRunOptions& options)
    : impl_(std::make_unique<Impl>(engine, options)) {}

WindowLoop::~WindowLoop() {
  // Both lent objects live in Impl, so the engine must let go of them before Impl is destroyed.
  // Finish clears `opened`, so nothing is withdrawn twice.
  if (!impl_->opened) return;
  ConnectAudioDevice(impl_->engine, nullptr);
  impl_->engine.Provide<Clipboard>(static_cast<Clipboard*>(nullptr));
}

int WindowLoop::Status() const { return impl_->status; }
bool WindowLoop::WantsPacing() const { return impl_->pace; }
double WindowLoop::SecondsIntoFrame() const {
  return double(SDL_GetPerformanceCounter() - impl_->frameStart) / impl_->freq;
}

bool WindowLoop::Open() {
  Impl& m = *impl_;
  const WindowRunOptions& o = m.o;
  try {
    m.script = LoadScript(o);
  } catch (const LoadError&) {
    m.status = 2;
    return false;
  }
  SdlBackend::Options bo;
  bo.software = o.software;
  bo.audio = o.audio;
  bo.width = o.width;
  bo.height = o.height;
  bo.icon = o.icon.width > 0 ? &o.icon : nullptr;
  // A picture can be taken with no display; a window to play in cannot.
  bo.requireDisplay = o.screenshot.empty();
  if (!m.backend.Open(bo)) {
    if (m.backend.NoDisplay()) PrintNoDisplay(m.backend.Error());
    else std::fprintf(stderr, "shrinkfall: %s\n", m.backend.Error().c_str());
    m.status = 1;
    return false;
  }
  // With no window to close, no time limit and no script, nothing here would be sure to end the
  // run.
  if (!m.backend.OnRealDisplay() && o.seconds < 0 && !m.script) {
    std::fprintf(stderr, "shrinkfall: with no display the run needs --seconds T (or a script that quits)\n");
    m.status = 2;
    return false;
  }
  // The scene has started by now: connecting the device hands it the music and the
  // saved mutes the components asked for while none listened.
  ConnectAudioDevice(m.engine, &m.backend.Audio());
  m.engine.Provide<Clipboard>(&m.clipboard);
  m.opened = true;
  // Zero seconds counts as a timed run too; only a negative value means no limit.
  m.fixed = o.fixedFrames || o.seconds >= 0 || m.script;
  // With vsync, presenting already holds frames to the display's rate, so only `realTime` asks for
  // the extra wait.
  m.pace = o.realTime || (m.backend.OnRealDisplay() && !m.backend.HasVsync());
  if (m.script) {
    // Only queued here: the script advances before the frame is drawn, so Step writes the files
    // after Draw.
    m.script->onScreenshot = [&m](const std::string& f) { m.shots.push_back(f); };
  }
  m.last = SDL_GetPerformanceCounter();
  m.frameStart = m.last;
  m.freq = double(SDL_GetPerformanceFrequency());
  return true;
}

bool WindowLoop::Step() {
  Impl& m = *impl_;
  const WindowRunOptions& o = m.o;
  Engine& engine = m.engine;
  // Adding up 1/60 can land a hair under the limit; without the tolerance a one-second run could
  // take 61 frames, not 60.
  if (o.seconds >= 0 && m.elapsed >= o.seconds - 1e-9) return false;
  if (m.script && !m.script->Advance(engine, m.elapsed)) {
    std::fprintf(stderr, "shrinkfall: %s\n", m.script->Error().c_str());
    m.status = 1;
    return false;
  }
  if (o.beforeFrame && !o.beforeFrame(engine, m.elapsed)) {
    m.status = 1;
    return false;
  }
  if (!m.backend.PumpEvents(engine) || engine.QuitRequested()) return false;
  Uint64 now = SDL_GetPerformanceCounter();
  double real = double(now - m.last) / m.freq;
  m.last = now;
  m.frameStart = now;
  // Real time is capped, so after a two-second stall the game moves on by 0.1 s, not by one huge
  // step.
  double dt = m.fixed ? kFrame : std::clamp(real, 0.0, 0.1);
  engine.Frame(float(dt));
  m.elapsed += dt;
  m.backend.Draw(engine);
  for (const std::string& f : m.shots)
    if (!WriteShot(m.backend, f)) m.status = 1;
  m.shots.clear();
  m.backend.Present();
  return !engine.QuitRequested();
}

int WindowLoop::Finish() {
  Impl& m = *impl_;
  const WindowRunOptions& o = m.o;
  // Covers a failed Open and a repeated call: both just return the status.
  if (!m.opened) return m.status;
  if (!o.screenshot.empty()) {
    // The last Step may have stopped before drawing or after presenting, so the scene is drawn
    // afresh for the capture.
    m.backend.Draw(m.engine);
    if (!WriteShot(m.backend, o.screenshot)) m.status = 1;
  }
  if (!o.dump.empty()) {
    std::string why;
    if (!SceneDump::Write(m.engine, o.dump, why)) {
      std::fprintf(stderr, "shrinkfall: %s\n", why.c_str());
      m.status = 1;
    }
  }
  ConnectAudioDevice(m.engine, nullptr);
  m.engine.Provide<Clipboard>(static_cast<Clipboard*>(nullptr));
  m.opened = false;
  return m.status;
}

}  // namespace sf
