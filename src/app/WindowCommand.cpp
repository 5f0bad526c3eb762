#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/Commands.h"
#include "app/GameFolders.h"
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
  auto session = OpenSession(options, true);
  if (!session) return 1;
  if (!ApplyStartOptions(*session, options)) return 2;
  WindowRunOptions w;
  w.seconds = options.seconds;
  w.screenshot = options.screenshot;
  w.script = options.script;
  w.realTime = options.realTime;
  w.icon = GameIcon(options.dataDir, 64);
  w.dump = options.dump;
  // With no display to size the window by, pictures are taken at the design size.
  if (options.windowWidth > 0) {
    w.width = options.windowWidth;
    w.height = options.windowHeight;
  } else if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && std::string_view(driver) == "offscreen") {
    w.width = 540;
    w.height = 960;
  }
  int status = RunWindowApp(session->GetEngine(), w);
  session->SaveOnQuit();
  return status;
#else
  std::fputs("shrinkfall: this build has no window (built without SDL); running headless instead\n", stderr);
  GameOptions o = options;
  if (o.seconds < 0) o.seconds = 60;
  return RunHeadless(o);
#endif
}

}  // namespace sf
