#include "core/GameSettings.h"

#include "platform/FieldReader.h"

namespace sf {

GameSettings LoadGameSettings(const std::filesystem::path& file) {
  throw LoadError(file.string() + ": the tuning record loader is not built yet");
}

}  // namespace sf
