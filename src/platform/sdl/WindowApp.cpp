#include "platform/sdl/WindowApp.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/audio/AudioConnection.h"
#include "platform/Engine.h"
#include "platform/scene/FieldReader.h"
#include "platform/SceneDump.h"
#include "platform/TapScript.h"
#include "platform/sdl/SdlBackend.h"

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
    return TapScriptPlayer(o.script.empty() ? TapScript::Parse(o.scriptText, "script") : TapScript::Load(o.script));
  } catch (const LoadError& e) {
    std::fprintf(stderr, "shrinkfall: %s\n", e.what());
    throw;
  }
}

}  // namespace

int RunWindowApp(Engine& engine, const WindowRunOptions& o) {
  std::optional<TapScriptPlayer> script;
  try {
    script = LoadScript(o);
  } catch (const LoadError&) {
    return 2;
  }
  SdlBackend backend;
  SdlBackend::Options bo;
  bo.software = o.software;
  bo.audio = o.audio;
  bo.width = o.width;
  bo.height = o.height;
  bo.icon = o.icon.width > 0 ? &o.icon : nullptr;
  // A picture can be taken with no display; a window to play in cannot.
  bo.requireDisplay = o.screenshot.empty();
  if (!backend.Open(bo)) {
    if (backend.NoDisplay()) PrintNoDisplay(backend.Error());
    else std::fprintf(stderr, "shrinkfall: %s\n", backend.Error().c_str());
    return 1;
  }
  if (!backend.OnRealDisplay() && o.seconds < 0 && !script) {
    std::fprintf(stderr, "shrinkfall: with no display the run needs --seconds T (or a script that quits)\n");
    return 2;
  }
  // The scene has started by now: connecting the device hands it the music and the
  // saved mutes the components asked for while none listened.
  ConnectAudioDevice(engine, &backend.Audio());
  bool fixed = o.fixedFrames || o.seconds >= 0 || script;
  bool pace = o.realTime || (backend.OnRealDisplay() && !backend.HasVsync());
  std::vector<std::string> shots;
  int status = 0;
  if (script) {
    script->onScreenshot = [&](const std::string& f) { shots.push_back(f); };
  }
  double elapsed = 0;
  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = double(SDL_GetPerformanceFrequency());
  while (true) {
    if (o.seconds >= 0 && elapsed >= o.seconds - 1e-9) break;
    if (script && !script->Advance(engine, elapsed)) {
      std::fprintf(stderr, "shrinkfall: %s\n", script->Error().c_str());
      status = 1;
      break;
    }
    if (!backend.PumpEvents(engine) || engine.QuitRequested()) break;
    Uint64 now = SDL_GetPerformanceCounter();
    double real = double(now - last) / freq;
    last = now;
    double dt = fixed ? kFrame : std::clamp(real, 0.0, 0.1);
    engine.Frame(float(dt));
    elapsed += dt;
    backend.Draw(engine);
    for (const std::string& f : shots)
      if (!WriteShot(backend, f)) status = 1;
    shots.clear();
    backend.Present();
    if (engine.QuitRequested()) break;
    if (pace) {
      double spent = double(SDL_GetPerformanceCounter() - now) / freq;
      if (spent < kFrame) SDL_Delay(Uint32((kFrame - spent) * 1000));
    }
  }
  if (!o.screenshot.empty()) {
    backend.Draw(engine);
    if (!WriteShot(backend, o.screenshot)) status = 1;
  }
  if (!o.dump.empty()) {
    std::string why;
    if (!SceneDump::Write(engine, o.dump, why)) {
      std::fprintf(stderr, "shrinkfall: %s\n", why.c_str());
      status = 1;
    }
  }
  ConnectAudioDevice(engine, nullptr);
  return status;
}

}  // namespace sf
