/*
 * Copies the state of ten game components into one SaveData record, serializes it on the calling
 * thread and hands the bytes to a SaveWriter, which also takes the statistics stream. The
 * constructor gives the writer one write function per stream, and these use file_ and storage_, so
 * both must outlive the writer. A record that cannot be serialized never reaches the writer; it is
 * tallied here and merged into WriteStatus. Loading bypasses the writer and reads storage
 * directly.
 */
#include "persistence/SaveGameSystem.h"

#include "ads/AdDouble.h"
#include "core/BallScoring.h"
#include "core/BallSystem.h"
#include "core/MoneySystem.h"
#include "persistence/SoundSwitches.h"
#include "progression/LevelUpgrades.h"
#include "progression/PrestigeSystem.h"
#include "progression/PrestigeUpgrades.h"
#include "progression/WeaponSystem.h"
#include "progression/WeaponUpgrades.h"

namespace sf {

namespace {

template <class T, size_t N>
std::vector<T> ToVector(const std::array<T, N>& a) {
  return std::vector<T>(a.begin(), a.end());
}

}  // namespace

SaveGameSystem::SaveGameSystem(Storage& storage, SaveClock clock, Storage::Flush flush)
    : storage_(storage), clock_(std::move(clock)), file_(storage) {
  // The slots are indexed by kSaveStream and kStatisticsStream, the same numbers later passed to
  // Submit and Status, so a new stream needs a larger size here as well as its own constant.
  std::vector<SaveWriter::WriteFn> writes(2);
  // Returns an empty text for success and the reason otherwise. It goes through WriteBytes rather
  // than Save because it runs on the writer's thread, where nothing may be logged.
  writes[kSaveStream] = [this, flush](std::span<const uint8_t> bytes) {
    auto r = file_.WriteBytes(bytes, flush);
    return r ? std::string() : r.error;
  };
  writes[kStatisticsStream] = [this, flush](std::span<const uint8_t> bytes) {
    auto r = StatisticsFile::Write(storage_, bytes, flush);
    return r ? std::string() : r.error;
  };
  writer_ = std::make_unique<SaveWriter>(std::move(writes));
}

// Ends the writer while file_ and storage_ still exist, since a last pending write goes through
// them.
SaveGameSystem::~SaveGameSystem() { writer_.reset(); }

SaveData SaveGameSystem::Gather(MoneySystem& moneySystem, PrestigeSystem& prestigeSystem,
                                PrestigeUpgrades& prestigeUpgrades, WeaponSystem& weaponSystem,
                                BallSystem& ballSystem, BallScoring& ballScoring, LevelUpgrades& levelUpgrades,
                                WeaponUpgrades& weaponUpgrades, SoundSwitches& settings, AdDouble& adDouble,
                                std::string curDateTime) {
  SaveData d;
  d.money = moneySystem.GetMoneyAmount();
  d.prestigePointsCurrent = prestigeSystem.GetPrestigeCurrent();
  d.prestigePointsTotal = prestigeSystem.GetPrestigeTotal();
  d.prestigePointsGain = prestigeSystem.GetPrestigeGain();
  d.prestigeValueBoost = prestigeSystem.GetBallValueBoost();
  d.totalEarnings = prestigeSystem.GetTotalEarnings();
  // The position in this array is the upgrade id: id 0 fills prestigeUpgrade1Level and id 6 fills
  // prestigeUpgrade7Level. Reordering it would store levels under the wrong upgrade.
  int32_t* levels[] = {&d.prestigeUpgrade1Level, &d.prestigeUpgrade2Level, &d.prestigeUpgrade3Level,
                       &d.prestigeUpgrade4Level, &d.prestigeUpgrade5Level, &d.prestigeUpgrade6Level,
                       &d.prestigeUpgrade7Level};
  for (int32_t id = 0; id < 7; ++id) *levels[id] = prestigeUpgrades.GetUpgradeLevel(id);
  d.levelUpgrades1 = ToVector(levelUpgrades.GetUpgrade1());
  d.levelUpgrades2 = ToVector(levelUpgrades.GetUpgrade2());
  d.levelUpgrades3 = ToVector(levelUpgrades.GetUpgrade3());
  d.weaponUpgrades1 = ToVector(weaponUpgrades.GetUpgrade1());
  d.weaponUpgrades2 = ToVector(weaponUpgrades.GetUpgrade2());
  d.weaponUpgrades3 = ToVector(weaponUpgrades.GetUpgrade3());
  d.weaponLevel = ToVector(weaponSystem.saveLevelWeapons());
  d.weaponAssignments = weaponSystem.SaveAssignments();
  d.weaponBoughtCount = weaponSystem.GetBoughtCount();
  d.weaponCost = weaponSystem.GetWeaponCost();
  d.curDateTime = std::move(curDateTime);
  d.curIncome = moneySystem.GetBuffer();
  d.levelDroppedCounts = ToVector(ballSystem.GetDroppedCounts());
  d.levelIncomeCounts = ToVector(ballScoring.GetLevelIncomes());
  d.weaponDamages = ToVector(weaponUpgrades.GetDamage());
  d.musicStatus = settings.GetMusicStatus();
  d.effectsStatus = settings.GetEffectsStatus();
  d.adTime = adDouble.GetAdTime();
  return d;
}

void SaveGameSystem::SaveGame(MoneySystem& moneySystem, PrestigeSystem& prestigeSystem,
                              PrestigeUpgrades& prestigeUpgrades, WeaponSystem& weaponSystem, BallSystem& ballSystem,
                              BallScoring& ballScoring, LevelUpgrades& levelUpgrades, WeaponUpgrades& weaponUpgrades,
                              SoundSwitches& settings, AdDouble& adDouble) {
  // Checked before anything is gathered, so a deleted save is not written again until
  // ResumeSaving.
  if (stopped_) return;
  SaveData d = Gather(moneySystem, prestigeSystem, prestigeUpgrades, weaponSystem, ballSystem, ballScoring,
                      levelUpgrades, weaponUpgrades, settings, adDouble, clock_.Format(clock_.Now()));
  auto bytes = d.ToBytes();
  if (!bytes) {
    // The count only grows, while the error text lasts until the next record that serializes.
    // Returning here leaves the writer, and so the file, with the previous save.
    ++unserializable_;
    unserializableError_ = bytes.error.what;
    return;
  }
  unserializableError_.clear();
  writer_->Submit(kSaveStream, std::move(*bytes.value));
}

void SaveGameSystem::SaveStatistics(const PlayStatistics& statistics) {
  if (stopped_) return;
  writer_->Submit(kStatisticsStream, StatisticsFile::ToBytes(statistics));
}

StatisticsFile::LoadResult SaveGameSystem::LoadStatistics() { return StatisticsFile::Load(storage_); }

std::optional<SaveData> SaveGameSystem::LoadGame() {
  SaveFile::LoadResult r = file_.Load();
  // Overwritten on every load, so a message from an earlier load does not linger.
  loadMessage_ = r.playerMessage;
  return std::move(r.data);
}

SaveWriter::Outcome SaveGameSystem::WriteStatus() const {
  SaveWriter::Outcome o = writer_->Status(kSaveStream);
  // Adds both kinds of failure: 1 failed write and 2 records that did not serialize give 3. While
  // the latest record failed to serialize, its error also replaces the writer's last result, which
  // describes an older save.
  o.failed += unserializable_;
  if (!unserializableError_.empty()) {
    o.lastOk = false;
    o.lastError = unserializableError_;
  }
  return o;
}

}  // namespace sf
