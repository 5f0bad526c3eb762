#include "platform/web/BrowserLoop.h"

#include <emscripten.h>

#include <memory>
#include <utility>

#include "platform/sdl/WindowLoop.h"

namespace sf {

namespace {

/// The running game's loop. The browser calls the frame function long after
/// RunBrowserLoop returned, so the state lives here rather than on its stack.
struct BrowserRun {
  std::unique_ptr<WindowLoop> loop;
  std::function<void(int)> onEnd;
  bool first = true;
};

BrowserRun& Run() {
  static BrowserRun run;
  return run;
}

void TellPage(const char* state, int status, double frameMs = 0) {
  EM_ASM({ if (Module.shrinkfallStatus) Module.shrinkfallStatus(UTF8ToString($0), $1, $2); }, state, status, frameMs);
}

void End(int status) {
  BrowserRun& run = Run();
  emscripten_cancel_main_loop();
  auto onEnd = std::move(run.onEnd);
  run.loop.reset();
  // The game's own end (its last save) before the page hears of it.
  if (onEnd) onEnd(status);
  TellPage("ended", status);
}

void Frame(void*) {
  BrowserRun& run = Run();
  if (!run.loop) return;
  double start = emscripten_get_now();
  if (!run.loop->Step()) {
    End(run.loop->Finish());
    return;
  }
  // "running" after the first frame is on the canvas; "frame" for each one after.
  TellPage(run.first ? "running" : "frame", 0, emscripten_get_now() - start);
  run.first = false;
}

}  // namespace

void RunBrowserLoop(Engine& engine, const WindowRunOptions& options, std::function<void(int)> onEnd) {
  BrowserRun& run = Run();
  run.onEnd = std::move(onEnd);
  run.loop = std::make_unique<WindowLoop>(engine, options);
  if (!run.loop->Open()) {
    ShowPageError("The game could not open its canvas (see the browser's console).");
    End(run.loop->Status());
    return;
  }
  // 0 frames a second: the browser's own display rate (requestAnimationFrame); no
  // simulated infinite loop, so main() returns and the runtime stays alive.
  emscripten_set_main_loop_arg(&Frame, nullptr, 0, 0);
}

void ShowPageError(const std::string& message) {
  EM_ASM({ if (Module.shrinkfallError) Module.shrinkfallError(UTF8ToString($0)); }, message.c_str());
}

bool BrowserHasFastGraphics() {
  // A context that must not be a major performance caveat is refused where the
  // browser knows WebGL would be drawn by the CPU; its software drivers name
  // themselves (SwiftShader, llvmpipe, Microsoft's Basic Render Driver).
  return EM_ASM_INT({
    try {
      var probe = document.createElement("canvas");
      var gl = probe.getContext("webgl", { failIfMajorPerformanceCaveat: true });
      if (!gl) return 0;
      var info = gl.getExtension("WEBGL_debug_renderer_info");
      var name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
      var lose = gl.getExtension("WEBGL_lose_context");
      if (lose) lose.loseContext();
      return /swiftshader|llvmpipe|softpipe|software|basic render/i.test(name) ? 0 : 1;
    } catch (e) {
      return 0;
    }
  });
}

std::string BrowserDecimalSeparator() {
  int comma = EM_ASM_INT({
    try {
      return (1.5).toLocaleString(navigator.language || undefined).indexOf(",") >= 0 ? 1 : 0;
    } catch (e) {
      return 0;
    }
  });
  return comma ? "," : ".";
}

}  // namespace sf
