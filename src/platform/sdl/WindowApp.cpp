/*
 * Steps a WindowLoop until it ends, sleeping between frames when asked to.
 */
#include "platform/sdl/WindowApp.h"

#include <SDL2/SDL.h>

#include "platform/sdl/WindowLoop.h"

namespace sf {

int RunWindowApp(Engine& engine, const WindowRunOptions& o) {
  constexpr double kFrame = 1.0 / 60.0;
  WindowLoop loop(engine, o);
  if (!loop.Open()) return loop.Status();
  while (loop.Step()) {
    if (loop.WantsPacing()) {
      double spent = loop.SecondsIntoFrame();
      // A frame that took 10 ms sleeps 6: the cast drops the fraction.
      if (spent < kFrame) SDL_Delay(Uint32((kFrame - spent) * 1000));
    }
  }
  return loop.Finish();
}

}  // namespace sf
