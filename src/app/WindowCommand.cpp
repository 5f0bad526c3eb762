#include <cstdio>

#include "app/Commands.h"
#include "app/GameSession.h"

#ifdef SHRINKFALL_HAVE_SDL
#include "platform/sdl/WindowApp.h"
#endif

namespace sf {

int RunWindow(const GameOptions& options) {
#ifdef SHRINKFALL_HAVE_SDL
  if (!options.screenshot.empty() && options.seconds < 0 && options.script.empty()) {
    std::fputs("shrinkfall: --screenshot needs --seconds T (or a --script that quits)\n", stderr);
    return 2;
  }
  auto session = OpenSession(options);
  if (!session) return 1;
  if (!ApplyStartOptions(*session, options)) return 2;
  WindowRunOptions w;
  w.seconds = options.seconds;
  w.screenshot = options.screenshot;
  w.script = options.script;
  w.dump = options.dump;
  return RunWindowApp(session->GetEngine(), w);
#else
  std::fputs("shrinkfall: this build has no window (built without SDL); running headless instead\n", stderr);
  GameOptions o = options;
  if (o.seconds < 0) o.seconds = 60;
  return RunHeadless(o);
#endif
}

}  // namespace sf
