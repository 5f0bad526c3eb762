#include <cstdio>

#include "app/Commands.h"
#include "app/GameSession.h"

namespace sf {

bool ApplyStartOptions(GameSession& session, const GameOptions& options) {
  for (size_t i = 0; i + 1 < options.extra.size(); i += 2) {
    std::fprintf(stderr, "shrinkfall: %s is not available yet\n", options.extra[i].c_str());
    return false;
  }
  return true;
}

}  // namespace sf
