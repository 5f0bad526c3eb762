#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/GameSettings.h"
#include "core/PlayStatistics.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/ads/LocalVideoService.h"
#include "platform/base/FolderLock.h"
#include "platform/base/Storage.h"

namespace sf {

class SaveGameSystem;

/// The save folder is in use by another running game, or cannot be locked.
struct SaveFolderBusy : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// One running game: the engine, the tuning record it serves to components and the
/// component types scene data may name. Shared by the window game, the headless runner
/// and the tools.
class GameSession {
 public:
  struct Config {
    std::filesystem::path dataDir;
    std::filesystem::path saveDir;  ///< empty: the app's data folder
    uint64_t seed = 0x5eed5eedULL;
    /// The scene file inside dataDir.
    std::string sceneFile = "scene.json";
    /// The local rewarded-video service the game's ads go to.
    LocalVideoService::Config ads;
    /// Load the save at start-up and save every second (the game itself). Takes the
    /// save folder's lock first, so two games never write one save.
    bool keepProgress = false;
  };

  /// Loads settings.json and the scene. Throws LoadError with a message that names
  /// the file and the field, and SaveFolderBusy when keepProgress finds the save
  /// folder locked.
  explicit GameSession(const Config& config);
  ~GameSession();

  Engine& GetEngine() { return *engine_; }
  const GameSettings& Settings() const { return settings_; }
  const ComponentRegistry& Registry() const { return registry_; }
  const Config& GetConfig() const { return config_; }
  /// The app's data folder (config.saveDir, or the default), served to components.
  Storage& GetStorage() { return *storage_; }
  LocalVideoService& Ads() { return *ads_; }
  const PlayStatistics& Statistics() const { return statistics_; }
  /// Saves once more and waits until the save is on disk, so a clean quit loses
  /// nothing. Does nothing for a session that keeps no progress.
  void SaveOnQuit();

  /// Every component type of every folder.
  static void RegisterAll(ComponentRegistry& registry);

 private:
  Config config_;
  GameSettings settings_;
  ComponentRegistry registry_;
  std::unique_ptr<Storage> storage_;
  // Outlives the engine: the components that listen to it go first.
  std::unique_ptr<LocalVideoService> ads_;
  std::optional<FolderLock> lock_;
  /// Counted in every session; kept in its file only by a game that keeps progress.
  PlayStatistics statistics_;
  std::unique_ptr<SaveGameSystem> saves_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace sf
