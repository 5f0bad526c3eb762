#pragma once
// No SDL types here: src/app includes this header.
#include <functional>
#include <string>

#include "platform/render/PixelImage.h"

namespace sf {

class Engine;

struct WindowRunOptions {
  /// Seconds from the start after which the run ends; < 0: until the window closes.
  double seconds = -1;
  /// Written when the run ends (needs `seconds` or a script that quits).
  std::string screenshot;
  /// The scene as JSON (SceneDump), written when the run ends, like the screenshot.
  std::string dump;
  /// A tap script file (see TapScript), or its text in `scriptText`.
  std::string script;
  std::string scriptText;
  /// Frames of exactly 1/60 s of game time, for runs that must repeat exactly; on
  /// for timed runs and scripts. Real displays are still paced to real time.
  bool fixedFrames = false;
  /// Frames paced to the clock with no display too (offscreen runs go as fast as the
  /// machine does), so a recording of the sound lasts as long as the game.
  bool realTime = false;
  bool software = false;
  bool audio = true;
  int width = 0, height = 0;
  /// Called before each frame's taps with the game time so far, to tap as a scripted
  /// player; false (having printed why) ends the run with status 1.
  std::function<bool(Engine&, double now)> beforeFrame;
  /// The window's icon; empty: none.
  PixelImage icon;
};

/// Opens the window and runs the engine in it until the window closes, the game
/// quits, `seconds` pass or the script quits. Returns the process exit code; prints
/// what went wrong (no display, a bad script, an unwritable screenshot) to stderr.
int RunWindowApp(Engine& engine, const WindowRunOptions& options);

}  // namespace sf
