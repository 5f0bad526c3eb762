#include "app/GameSession.h"

#include "ads/AdsComponents.h"
#include "core/CoreComponents.h"
#include "persistence/PersistenceComponents.h"
#include "platform/EngineComponents.h"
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
  settings_ = LoadGameSettings(config.dataDir / "settings.json");
  RegisterAll(registry_);
  EngineConfig ec;
  ec.seed = config.seed;
  engine_ = std::make_unique<Engine>(ec);
  engine_->Provide<const GameSettings>(&settings_);
  storage_ = std::make_unique<Storage>(config.saveDir);
  engine_->Provide<Storage>(storage_.get());
  ads_ = std::make_unique<LocalVideoService>(config.ads);
  engine_->Provide<AdService>(ads_.get());
  engine_->Provide<LocalVideoService>(ads_.get());
  engine_->AddOverlay(ads_.get());
  SceneLoader(*engine_, registry_).LoadFile(config.dataDir / config.sceneFile);
}

GameSession::~GameSession() = default;

}  // namespace sf
