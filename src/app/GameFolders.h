#pragma once
#include <filesystem>
#include <string>

#include "platform/render/PixelImage.h"

namespace sf {

/// The folder of scene and tuning files when no --data is given: the installed data
/// beside the program (<prefix>/share/shrinkfall/data for <prefix>/bin/shrinkfall),
/// else the source tree's data/ the program was built from.
std::filesystem::path DefaultDataFolder();

/// The game's icon (data/icon.json) painted at size x size pixels. Empty, with `error`
/// set, when the file is missing or not a picture.
PixelImage GameIcon(const std::filesystem::path& dataDir, int size, std::string* error = nullptr);

}  // namespace sf
