/*
 * Builds one playable session from a data folder and takes it down again. The constructor works in
 * layers: settings and component types, then the engine and the services handed to it, then the
 * scene, which is loaded last and checked as a whole. Saving is wired in only when progress is
 * kept, and a null saves_ marks a session without it.
 */
#include "app/GameSession.h"

#include "app/AdsComponents.h"
#include "app/GameSceneCheck.h"
#include "app/CoreComponents.h"
#include "persistence/AutoSave.h"
#include "app/PersistenceComponents.h"
#include "persistence/SaveGameSystem.h"
#include "platform/base/DateTimeFormat.h"
#include "platform/scene/GameObject.h"
#include "platform/EngineComponents.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/SceneLoader.h"
#include "app/PresentationComponents.h"
#include "app/ProgressionComponents.h"
#include "app/WeaponsComponents.h"

namespace sf {

void GameSession::RegisterAll(ComponentRegistry& r) {
  RegisterPlatformComponents(r);
  RegisterCoreComponents(r);
  RegisterWeaponsComponents(r);
  RegisterProgressionComponents(r);
  RegisterPersistenceComponents(r);
  RegisterAdsComponents(r);
  RegisterPresentationComponents(r);
}

GameSession::GameSession(const Config& config) : config_(config) {
  std::error_code err;
  if (!std::filesystem::is_directory(config.dataDir, err))
    throw LoadError(config.dataDir.string() + ": " +
                    (std::filesystem::exists(config.dataDir, err) ? "is not a folder" : "no such data folder"));
  settings_ = LoadGameSettings(config.dataDir / "settings.json");
  RegisterAll(registry_);
  EngineConfig ec;
  ec.seed = config.seed;
  engine_ = std::make_unique<Engine>(ec);
  engine_->Provide<const GameSettings>(&settings_);
  engine_->Provide<PlayStatistics>(&statistics_);
  storage_ = std::make_unique<Storage>(config.saveDir);
  engine_->Provide<Storage>(storage_.get());
  ads_ = std::make_unique<LocalVideoService>(config.ads);
  engine_->Provide<AdService>(ads_.get());
  engine_->Provide<LocalVideoService>(ads_.get());
  engine_->AddOverlay(ads_.get());
  if (config.keepProgress) {
    std::string error;
    // The lock is taken before the save system is made, so a second game on the same folder stops
    // here without one.
    lock_ = FolderLock::Acquire(storage_->Folder(), error);
    if (!lock_) throw SaveFolderBusy(error);
    saves_ = std::make_unique<SaveGameSystem>(*storage_, SaveClock(LocalClock{}, DateTimeFormat::FromLocale()));
    engine_->Provide<SaveGameSystem>(saves_.get());
  }
  // The Provide calls all stand before this line, so that components can find their services as
  // soon as the scene creates them.
  SceneLoader(*engine_, registry_).LoadFile(config.dataDir / config.sceneFile);
  CheckGameScene(engine_->GetScene(), config.sceneFile);
}

// The scene goes first, so no component outlives the save system it was served.
GameSession::~GameSession() {
  engine_.reset();
  saves_.reset();
}

void GameSession::SaveOnQuit() {
  if (!saves_) return;
  for (GameObject* o : engine_->GetScene().AllActive())
    if (auto* autoSave = o->GetComponent<AutoSave>()) autoSave->SaveOnQuit();
  // Comes after the loop so that it also waits for the saves requested there.
  saves_->Finish();
}

}  // namespace sf
