/*
 * Turns command-line options into a game session, then plays one for a set span of game time,
 * saves it and prints how far it got. Opening the session and applying the start options both come
 * before any simulation, and a failure in either ends the run. The exit code is 2 for refused
 * start options, 1 for a failed open or scene dump, and 0 otherwise.
 */
#include <chrono>
#include <cstdio>

#include "app/Commands.h"
#include "app/GameSession.h"
#include "platform/SceneDump.h"
#include "platform/scene/FieldReader.h"

namespace sf {

std::unique_ptr<GameSession> OpenSession(const GameOptions& options, bool keepProgress) {
  GameSession::Config c;
  c.keepProgress = keepProgress;
  c.dataDir = options.dataDir;
  c.saveDir = options.saveDir;
  c.ads.connected = !options.noAds;
  c.ads.videoSeconds = float(options.adSeconds);
  if (options.seedGiven) {
    c.seed = options.seed;
  } else {
    // The clock stands in when no seed was given, so such runs normally differ from one another.
    c.seed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  // Both expected failures end as a message on stderr and a null pointer, which callers must test.
  try {
    return std::make_unique<GameSession>(c);
  } catch (const LoadError& e) {
    std::fprintf(stderr, "shrinkfall: cannot load the game data: %s\n", e.what());
    return nullptr;
  } catch (const SaveFolderBusy& e) {
    std::fprintf(stderr, "shrinkfall: %s; close it first, or give this one another --save-dir\n", e.what());
    return nullptr;
  }
}

int RunHeadless(const GameOptions& options) {
  auto session = OpenSession(options, true);
  if (!session) return 1;
  if (!ApplyStartOptions(*session, options)) return 2;
  Engine& engine = session->GetEngine();
  auto start = std::chrono::steady_clock::now();
  engine.RunSeconds(options.seconds);
  session->SaveOnQuit();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("ran %.2f s of game time in %llu fixed steps (%.2f s of wall time), %zu objects live\n",
              engine.Time().time, static_cast<unsigned long long>(engine.Time().fixedStep), wall,
              engine.GetScene().LiveCount());
  if (!options.dump.empty()) {
    std::string why;
    if (!SceneDump::Write(engine, options.dump, why)) {
      std::fprintf(stderr, "shrinkfall: %s\n", why.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace sf
