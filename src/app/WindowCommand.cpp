#include <cstdio>

#include "app/Commands.h"

namespace sf {

int RunWindow(const GameOptions& options) {
  std::fputs("shrinkfall: the window game is not built yet; running headless instead\n", stderr);
  GameOptions o = options;
  if (o.seconds < 0) o.seconds = 60;
  return RunHeadless(o);
}

}  // namespace sf
