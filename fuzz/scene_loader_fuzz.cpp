// libFuzzer target for the scene loader: any bytes are parsed as a scene file of the
// shipped data folder (its includes resolve there), loaded with every component type
// of the game, checked as the game checks a scene, and a scene that loads runs a few
// fixed steps, so what the loader lets through also reaches the physics. A LoadError
// is the expected answer to bad data; anything else (a crash, a sanitizer report, an
// uncaught exception, a hang) is a fault. Built by scripts/fuzz-scene only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameSceneCheck.h"
#include "app/GameSession.h"
#include "core/GameSettings.h"
#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/base/Storage.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/SceneLoader.h"

namespace {

struct World {
  sf::ComponentRegistry registry;
  sf::GameSettings settings;
  std::filesystem::path data = SHRINKFALL_DATA_DIR;
  sf::Storage storage{std::filesystem::temp_directory_path() / "shrinkfall-fuzz-scene"};
  World() {
    sf::GameSession::RegisterAll(registry);
    settings = sf::LoadGameSettings(data / "settings.json");
    sf::Log::SetQuiet(true);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static World world;
  sf::Engine engine;
  engine.Provide<const sf::GameSettings>(&world.settings);
  engine.Provide<sf::Storage>(&world.storage);
  try {
    nlohmann::json scene = sf::ParseJsonText(std::string(reinterpret_cast<const char*>(bytes), size), "fuzz.json");
    sf::SceneLoader(engine, world.registry).LoadJson(scene, "fuzz.json", world.data);
  } catch (const sf::LoadError&) {
    return 0;
  }
  // The engine must survive whatever the loader accepted, a playable game or not.
  try {
    sf::CheckGameScene(engine.GetScene(), "fuzz.json");
  } catch (const sf::LoadError&) {
  }
  engine.RunSteps(3);
  return 0;
}
