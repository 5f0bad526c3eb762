#pragma once
#include <functional>
#include <string>

namespace sf {

class Engine;
struct WindowRunOptions;

/// The browser's driver of the window loop: one WindowLoop::Step per display frame,
/// from the browser's frame callback (emscripten_set_main_loop), so main() returns
/// and the page stays responsive. Tells the page how far the game got through
/// `Module.shrinkfallStatus` (see platform/web/README.md).
///
/// `engine` and `options` must live until `onEnd` runs (the game quit); `onEnd`
/// gets the exit status and runs once, after the loop has stopped.
void RunBrowserLoop(Engine& engine, const WindowRunOptions& options, std::function<void(int)> onEnd);

/// Shows `message` on the page in place of the game (a bad data file, a game that
/// could not start) and marks the game's status "error".
void ShowPageError(const std::string& message);

/// WebGL runs on a graphics card here, not in the browser's software fallback.
bool BrowserHasFastGraphics();

/// The decimal separator of the browser's language ("." or ","), for number texts.
std::string BrowserDecimalSeparator();

}  // namespace sf
