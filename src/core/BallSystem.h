#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Catalogue.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/base/Math.h"

namespace sf {

struct GameSettings;
class PlayStatistics;

/// Drops the balls: every armed level runs one drop chain, in which SpawnBall drops a
/// ball and starts the level's drop routine, and the routine waits and calls SpawnBall
/// again. Holds the dropped counts and the three values upgrades change about dropping.
///
/// Every call of SpawnBall from outside a drop routine starts one more chain: call it
/// once when a level is armed (WeaponSystem::AssignWeapon), never again for that level.
class BallSystem : public ComponentBase<BallSystem> {
 public:
  static constexpr std::string_view kTypeName = "BallSystem";

  std::array<int32_t, kLevelCount> droppedCounts{};
  /// Drop-interval multiplier shared by all levels.
  float globalMul = 1.0f;
  /// Chance of a golden ball, in percent.
  float goldenChance = 0;
  /// Seconds taken off each level's drop interval.
  std::array<float, kLevelCount> levelSpeedUps{};
  /// Colours a normal ball may get; at least one.
  std::vector<Color> ballColors;
  ObjectHandle ballTemplate;
  ObjectHandle goldenBallTemplate;
  ObjectHandle weaponSystem;
  /// The level objects, by LevelId (at most 18).
  std::vector<ObjectHandle> levels;
  const GameSettings* settings = nullptr;
  /// The session's statistics, told of every ball (found once: a lookup per ball adds up).
  PlayStatistics* statistics = nullptr;
  /// One dropped-count label per level, by LevelId (may be shorter than `levels`).
  std::vector<ObjectHandle> droppedCountsText;

  static constexpr std::string_view kDroppedPrefix = "Total balls dropped: ";
  /// World height at which every ball is dropped.
  static constexpr float kDropHeight = 7.0f;

  /// Drops one ball on level `id` and starts that level's next wait. An id that names
  /// no level of `levels` is ignored.
  void SpawnBall(int32_t id);

  void UpgradeSpeedUp(int32_t level);
  /// Adds levels[i] × 0.5 to every entry (called once, at start-up).
  void SetSpeedUp(const std::array<int32_t, kLevelCount>& levelsBought);
  void ResetSpeedUp();
  void UpgradeGlobalMul();
  void SetGlobalMul(int32_t level);
  void UpgradeGoldenChance();
  void SetGoldenChance(int32_t level);
  /// The live array, not a copy.
  std::array<int32_t, kLevelCount>& GetDroppedCounts() { return droppedCounts; }
  void SetDroppedCounts(const std::array<int32_t, kLevelCount>& savedDroppedCounts);
  void ResetDroppedCounts();

  /// Seconds the next wait of level `id` lasts: (ballSpawnTime − speed-up) × globalMul.
  float DropInterval(int32_t id) const;

  // The drop routines, one per level: each waits DropInterval and calls SpawnBall.
  void WaitTimePochinko() { StartDropWait(0); }
  void WaitTimeFunnel() { StartDropWait(1); }
  void WaitTimeGaps() { StartDropWait(2); }
  void WaitTimeSqueeze() { StartDropWait(3); }
  void WaitTimeMills() { StartDropWait(4); }
  void WaitTimeVerticals() { StartDropWait(5); }
  void WaitTimeMovement() { StartDropWait(6); }
  void WaitTimeTraps() { StartDropWait(7); }
  void WaitTimeMixer() { StartDropWait(8); }
  void WaitTimeElevator() { StartDropWait(9); }
  void WaitTimeBoulders() { StartDropWait(10); }
  void WaitTimeShrink() { StartDropWait(11); }
  void WaitTimePlatforms() { StartDropWait(12); }
  void WaitTimeDiamonds() { StartDropWait(13); }
  void WaitTimeSpinners() { StartDropWait(14); }
  void WaitTimeChoise() { StartDropWait(15); }
  void WaitTimeZigzag() { StartDropWait(16); }
  void WaitTimeFinal() { StartDropWait(17); }

  void Load(FieldReader& f) override;
  void Created() override;
  /// Starts a drop chain on every level that already has a weapon kind.
  void Start() override;

 private:
  using DropRoutine = void (BallSystem::*)();
  static const std::array<DropRoutine, kLevelCount> kDropRoutines;

  void StartDropWait(int32_t id);
  void WriteDroppedLabel(int32_t id);
  static bool IsLevelId(int32_t id) { return id >= 0 && id < kLevelCount; }
};

}  // namespace sf
