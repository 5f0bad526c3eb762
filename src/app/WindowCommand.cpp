/*
 * Runs the game in a window: opens a session, applies the start options, copies the run settings
 * into the window's options and hands the engine to RunWindowApp. With --autoplay a TapPlayer is
 * hooked in before each frame, and its reports are printed once the window run is over. The
 * session is saved last, after the run has ended. Built without SDL, the same call falls back to a
 * headless run.
 */
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "app/Commands.h"
#include "app/GameFolders.h"
#include "app/GameSession.h"
#include "app/TapPlayer.h"

#ifdef SHRINKFALL_HAVE_SDL
#include "platform/sdl/WindowApp.h"
#endif

namespace sf {

int RunWindow(const GameOptions& options) {
#ifdef SHRINKFALL_HAVE_SDL
  // With neither an end time nor a script, the run has no moment at which the picture would be
  // taken.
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
  std::optional<TapPlayer> player;
  // Closes the log on every return path; a unique_ptr that is still null does not call fclose.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> decisions(nullptr, std::fclose);
  if (!options.autoplay.empty()) {
    std::optional<PlayerPolicy> policy = PlayerPolicy::FromName(options.autoplay);
    if (!policy) {
      std::fprintf(stderr, "shrinkfall: --autoplay takes a player (%s), not '%s'\n",
                   std::string(PlayerPolicy::kNames).c_str(), options.autoplay.c_str());
      return 2;
    }
    if (options.seconds < 0) {
      std::fputs("shrinkfall: --autoplay needs --seconds T\n", stderr);
      return 2;
    }
    std::vector<double> reportAt;
    // Report times are every 300 s plus the end of the run: 700 s gives 300, 600 and 700, and 200
    // s gives just 200. The 1e-9 margins absorb rounding, so a run of 600 s gets 300 and 600
    // without a second entry for 600.
    for (double t = 300; t <= options.seconds + 1e-9; t += 300) reportAt.push_back(t);
    if (reportAt.empty() || reportAt.back() < options.seconds - 1e-9) reportAt.push_back(options.seconds);
    player.emplace(*session, *policy, reportAt);
    if (!options.decisions.empty()) {
      decisions.reset(std::fopen(options.decisions.c_str(), "w"));
      if (!decisions) {
        std::fprintf(stderr, "shrinkfall: cannot write %s\n", options.decisions.c_str());
        return 1;
      }
      player->LogDecisions(decisions.get());
    }
    // Holds `player` by reference, so `player` must stay in scope until RunWindowApp has returned.
    w.beforeFrame = [&player](Engine& engine, double now) {
      if (player->Advance(engine, now)) return true;
      std::fprintf(stderr, "shrinkfall: --autoplay: %s\n", player->Error().c_str());
      return false;
    };
  }
  int status = RunWindowApp(session->GetEngine(), w);
  if (player) {
    // Frame times need not land exactly on the last report time, so what is still due is noted
    // here, before the reports are printed.
    player->ReportDue(options.seconds);
    // What the player had at each five minutes, as the simulator's table shows it.
    for (const TapPlayer::Report& r : player->Reports())
      std::printf("autoplay at %g s: money %.2f, purchases %d\n", r.time, r.money, r.purchases);
    std::printf("autoplay: %d tapped purchases refused\n", player->Refused());
  }
  session->SaveOnQuit();
  return status;
#else
  std::fputs("shrinkfall: this build has no window (built without SDL); running headless instead\n", stderr);
  GameOptions o = options;
  // A window run may go on without an end, a headless one needs a length: 60 seconds when none was
  // given.
  if (o.seconds < 0) o.seconds = 60;
  return RunHeadless(o);
#endif
}

}  // namespace sf
