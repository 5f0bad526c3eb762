#include <cstdio>

#include "app/Commands.h"
#include "platform/Engine.h"

namespace sf {

int RunHeadless(const GameOptions& options) {
  Engine engine;
  engine.RunSeconds(options.seconds);
  std::printf("ran %.2f s of game time in %llu fixed steps\n", engine.Time().time,
              static_cast<unsigned long long>(engine.Time().fixedStep));
  return 0;
}

}  // namespace sf
