#include "app/GameSession.h"

#include "ads/AdsComponents.h"
#include "app/GameSceneCheck.h"
#include "core/CoreComponents.h"
#include "persistence/PersistenceComponents.h"
#include "platform/EngineComponents.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/SceneLoader.h"
#include "presentation/PresentationComponents.h"
#include "progression/ProgressionComponents.h"
#include "weapons/WeaponsComponents.h"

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
  storage_ = std::make_unique<Storage>(config.saveDir);
  engine_->Provide<Storage>(storage_.get());
  SceneLoader(*engine_, registry_).LoadFile(config.dataDir / config.sceneFile);
  CheckGameScene(engine_->GetScene(), config.sceneFile);
}

GameSession::~GameSession() = default;

}  // namespace sf
