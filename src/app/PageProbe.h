#pragma once

namespace sf {

class Engine;

/// The browser build only: lets the page's scripts ask the running game what a named
/// object shows and where it lies, as window.shrinkfall.text(path) and .where(path)
/// (see PageProbe.cpp). Called once the game's engine is up.
void AttachPageProbe(Engine& engine);

}  // namespace sf
