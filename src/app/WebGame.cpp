#include "app/WebGame.h"

// Only the browser build has a page to run in.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <clocale>
#include <memory>

#include "app/Commands.h"
#include "app/GameSession.h"
#include "app/PageProbe.h"
#include "platform/base/NumberFormat.h"
#include "platform/sdl/WindowApp.h"
#include "platform/web/BrowserLoop.h"

namespace sf {

namespace {

// Where the page puts the packed data and mounts the browser's storage (shell.html).
constexpr const char* kDataFolder = "/data";
constexpr const char* kSaveFolder = "/save";

// The running game lives as long as the page: the browser calls its frames after
// RunWebGame has returned.
GameOptions& Options() {
  static GameOptions options;
  return options;
}
std::unique_ptr<GameSession>& Session() {
  static std::unique_ptr<GameSession> session;
  return session;
}
WindowRunOptions& WindowOptions() {
  static WindowRunOptions options;
  return options;
}

}  // namespace

int RunWebGame(const std::vector<std::string>& args) {
  // musl's locales never give a comma: the separator follows the browser's language.
  NumberFormat::SetCurrent(NumberFormat(BrowserDecimalSeparator()));
  std::setlocale(LC_NUMERIC, "C");
  GameOptions& o = Options();
  o.dataDir = kDataFolder;
  o.saveDir = kSaveFolder;
  int status = ParseGameOptions(args, o);
  if (status != kRun || o.headless) {
    ShowPageError("The page's address asks for options the game does not take (see the browser's console).");
    return status == kRun ? 2 : status;
  }
  Session() = OpenSession(o, true);
  if (!Session()) {
    ShowPageError("The game could not start.");
    return 1;
  }
  if (!ApplyStartOptions(*Session(), o)) {
    ShowPageError("The page's address asks for start options the game cannot apply.");
    return 2;
  }
  WindowRunOptions& w = WindowOptions();
  w.seconds = o.seconds;
  // WebGL drawn by the CPU (no graphics card, or one the browser will not use) is
  // slower than SDL's own software renderer drawing into the canvas.
  w.software = !BrowserHasFastGraphics();
  AttachPageProbe(Session()->GetEngine());
  RunBrowserLoop(Session()->GetEngine(), w, [](int) { Session()->SaveOnQuit(); });
  return 0;
}

}  // namespace sf

/// The page calls this when it is hidden or closed: the state of that moment goes to
/// the save at once, not at the next second.
extern "C" EMSCRIPTEN_KEEPALIVE void shrinkfall_save_now() {
  if (auto& session = sf::Session()) session->SaveOnQuit();
}

#endif  // __EMSCRIPTEN__
