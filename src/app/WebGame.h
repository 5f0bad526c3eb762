#pragma once
#include <string>
#include <vector>

namespace sf {

/// The browser build's game: the options the page passes (its address's `arg`
/// parameters), the data packed with the page at /data and the save in the page's
/// persistent folder /save. Starts the frame loop and returns at once; the page
/// shows what went wrong when the game cannot start.
int RunWebGame(const std::vector<std::string>& args);

}  // namespace sf
