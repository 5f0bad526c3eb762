#pragma once
// The small play scene of the progression tests, started as the game starts: with a
// save folder of its own (a temporary folder) and a clock the test sets. A world made
// on a folder that holds a save starts from it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "ads/AdDouble.h"
#include "app/GameSession.h"
#include "core/BallScoring.h"
#include "core/BallSystem.h"
#include "core/MoneySystem.h"
#include "persistence/AutoSave.h"
#include "persistence/OfflineIncome.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveGameSystem.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "presentation/Settings.h"
#include "presentation/Tutorial.h"
#include "progression/LevelSystem.h"
#include "progression/LevelUpgrades.h"
#include "progression/PlayFixture.h"
#include "progression/PrestigeSystem.h"
#include "progression/PrestigeUpgrades.h"
#include "progression/WeaponSystem.h"
#include "progression/WeaponUpgrades.h"

namespace sf::test {

/// A temporary folder, removed with everything in it.
struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    char tmpl[] = "/tmp/shrinkfall-saved-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path, ec);
  }
};

/// The wall clock of a test: a fixed moment that the test moves.
struct TestClock {
  std::shared_ptr<std::chrono::system_clock::time_point> now =
      std::make_shared<std::chrono::system_clock::time_point>(std::chrono::sys_days{std::chrono::year{2024} / 5 / 14} +
                                                              std::chrono::hours{15});
  SaveClock Clock() const {
    auto n = now;
    return SaveClock(LocalClock([n] { return *n; }), DateTimeFormat::Invariant());
  }
  /// The save stamp of `secondsAgo` seconds before now.
  std::string StampAgo(double secondsAgo) const {
    return DateTimeFormat::Invariant().Format(LocalClock::ToLocal(*now) + TimeSpan::FromSeconds(-secondsAgo));
  }
};

class SavedWorld {
 public:
  SavedWorld(const std::filesystem::path& folder, const TestClock& clock, GameSettings settings = PlaySettings())
      : settings_(settings), engine_(EngineConfig{0.02f, 8, 7}), storage_(folder) {
    engine_.Provide<const GameSettings>(&settings_);
    engine_.Provide<Storage>(&storage_);
    saves_ = std::make_unique<SaveGameSystem>(storage_, clock.Clock(), Storage::Flush::No);
    engine_.Provide<SaveGameSystem>(saves_.get());
    ComponentRegistry registry;
    GameSession::RegisterAll(registry);
    SceneLoader(engine_, registry).LoadFile(std::string(SHRINKFALL_TEST_DIR) + "/progression/fixtures/play.json");
  }
  ~SavedWorld() { saves_->Finish(); }

  Engine& engine() { return engine_; }
  SaveGameSystem& saves() { return *saves_; }
  template <class T>
  T& Get(const std::string& path) {
    GameObject* o = engine_.GetScene().FindPath(path);
    if (!o || !o->GetComponent<T>()) throw std::runtime_error(path + " lacks the component");
    return *o->GetComponent<T>();
  }
  MoneySystem& money() { return Get<MoneySystem>("MoneySystem"); }
  OfflineIncome& offline() { return Get<OfflineIncome>("UISystem"); }
  AdDouble& adDouble() { return Get<AdDouble>("UISystem"); }
  WeaponSystem& weapons() { return Get<WeaponSystem>("WeaponSystem"); }
  AutoSave& autoSave() { return Get<AutoSave>("AutoSave"); }

  /// The record of this moment, stamped `stamp`.
  SaveData Record(const std::string& stamp = "stamp") {
    return SaveGameSystem::Gather(
        money(), Get<PrestigeSystem>("UISystem"), Get<PrestigeUpgrades>("UISystem"), weapons(),
        Get<BallSystem>("BallSystem"), Get<BallScoring>("MoneySystem"), Get<LevelUpgrades>("UISystem"),
        Get<WeaponUpgrades>("UISystem"), Get<Settings>("UISystem"), adDouble(), stamp);
  }
  /// Game time passes; then every save handed over is on disk.
  void Wait(double seconds) {
    engine_.RunSeconds(seconds);
    saves_->Finish();
  }

 private:
  GameSettings settings_;
  Engine engine_;
  Storage storage_;
  std::unique_ptr<SaveGameSystem> saves_;
};

/// Writes `save` as the save file in `folder`.
inline void WriteSave(const std::filesystem::path& folder, const SaveData& save) {
  Storage storage(folder);
  ASSERT_TRUE(SaveFile(storage).Save(save, Storage::Flush::No));
}

}  // namespace sf::test
