#pragma once
#include <memory>
#include <optional>
#include <string>

#include "persistence/SaveClock.h"
#include "persistence/SaveData.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveWriter.h"
#include "persistence/StatisticsFile.h"
#include "platform/base/Storage.h"

namespace sf {

class AdDouble;
class BallScoring;
class BallSystem;
class LevelUpgrades;
class MoneySystem;
class PrestigeSystem;
class PrestigeUpgrades;
class SoundSwitches;
class WeaponSystem;
class WeaponUpgrades;

/// Saving and loading the game: the record gathered from the ten components that own
/// its values, and the save file behind it. The engine serves one per running game;
/// a session without one keeps no progress.
///
/// A save is built and serialized on the main loop, so the file holds the state of one
/// moment, and then handed to the save writer, whose thread writes it durably while
/// the game runs on. The record itself is the same as ever; only the disk work moved.
class SaveGameSystem {
 public:
  explicit SaveGameSystem(Storage& storage, SaveClock clock = SaveClock{},
                          Storage::Flush flush = Storage::Flush::Yes);
  /// Waits for the last write.
  ~SaveGameSystem();

  /// The record of the moment, handed to the writer. A record that cannot be
  /// serialized (never for a record of the game's own values) is counted as a failed
  /// write.
  void SaveGame(MoneySystem& moneySystem, PrestigeSystem& prestigeSystem, PrestigeUpgrades& prestigeUpgrades,
                WeaponSystem& weaponSystem, BallSystem& ballSystem, BallScoring& ballScoring,
                LevelUpgrades& levelUpgrades, WeaponUpgrades& weaponUpgrades, SoundSwitches& settings, AdDouble& adDouble);
  /// The statistics of the moment, handed to the same writer for their own file.
  void SaveStatistics(const PlayStatistics& statistics);
  /// The statistics file's content (fresh statistics when there is none or it cannot
  /// be read; the result's message then says so).
  StatisticsFile::LoadResult LoadStatistics();
  /// What the writer has done with the statistics file.
  SaveWriter::Outcome StatisticsWriteStatus() const { return writer_->Status(kStatisticsStream); }

  /// The saved record, or nothing for a fresh game (no file, or none that can be
  /// read; see LoadMessage).
  std::optional<SaveData> LoadGame();

  /// The record of the ten components, stamped `curDateTime`.
  static SaveData Gather(MoneySystem& moneySystem, PrestigeSystem& prestigeSystem, PrestigeUpgrades& prestigeUpgrades,
                         WeaponSystem& weaponSystem, BallSystem& ballSystem, BallScoring& ballScoring,
                         LevelUpgrades& levelUpgrades, WeaponUpgrades& weaponUpgrades, SoundSwitches& settings,
                         AdDouble& adDouble, std::string curDateTime);

  /// For the player after LoadGame, when a file could not be read: what happened and
  /// where the file was kept. Empty otherwise.
  const std::string& LoadMessage() const { return loadMessage_; }
  const SaveClock& Clock() const { return clock_; }
  /// What the writer has done, and failures the main loop found before handing over.
  SaveWriter::Outcome WriteStatus() const;
  /// Blocks until the last save handed over is on disk (the quit).
  void Finish() { writer_->WaitIdle(); }
  /// The save was deleted on purpose (the debug tool): waits for any write in flight
  /// and saves nothing from now on, not even at the quit, so it cannot come back.
  void StopSaving() {
    stopped_ = true;
    writer_->WaitIdle();
  }
  void ResumeSaving() { stopped_ = false; }
  bool Stopped() const { return stopped_; }
  Storage& GetStorage() { return storage_; }

 private:
  static constexpr size_t kSaveStream = 0, kStatisticsStream = 1;

  Storage& storage_;
  SaveClock clock_;
  SaveFile file_;
  std::string loadMessage_;
  uint64_t unserializable_ = 0;
  bool stopped_ = false;
  std::string unserializableError_;
  std::unique_ptr<SaveWriter> writer_;
};

}  // namespace sf
