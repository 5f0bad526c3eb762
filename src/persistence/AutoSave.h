#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sf {

struct SaveData;
class PlayStatistics;
class SaveGameSystem;

/// The start-up sequence and the once-a-second save. When it is created, every
/// component of the scene exists and none has started: it either restores the save
/// into every component, in a fixed order, or sets up a fresh game and offers the
/// tutorial, before the balls start to drop.
///
/// The save goes through the engine's SaveGameSystem; a session without one (tests,
/// tools) always starts fresh and saves nothing.
///
/// Beside the save it keeps the player's statistics (StatisticsFile): read before the
/// save is restored, counted a second of play at a time and written with each save.
///
/// When saves fail (storage full, no permission), the last good file stays, the first
/// failure of a run of them is logged, a small warning shows while they keep failing
/// and each second tries again.
///
/// Place its object after every object it sets up: Created runs in scene order, and
/// the components it calls take their tuning values in their own Created.
class AutoSave : public ComponentBase<AutoSave> {
 public:
  static constexpr std::string_view kTypeName = "AutoSave";
  static constexpr float kSaveInterval = 1;
  /// Game seconds the notice about an unreadable save stays on screen.
  static constexpr float kNoticeSeconds = 12;
  static constexpr std::string_view kWarningText = "Progress is not being saved: ";

  /// Set in the scene: the objects carrying BallSystem, LevelSystem, MoneySystem (with
  /// BallScoring), the screen components ("UISystem") and WeaponSystem.
  ObjectHandle ballSystem;
  ObjectHandle levelSystem;
  ObjectHandle moneySystem;
  ObjectHandle UISystem;
  ObjectHandle weaponSystem;
  /// Optional, hidden: a notice for the player when the save could not be read (its
  /// text labels take one sentence each, the last one the rest), and a warning while
  /// saves fail with its text label.
  ObjectHandle saveNotice;
  std::vector<ObjectHandle> saveNoticeLines;
  ObjectHandle saveWarning;
  ObjectHandle saveWarningText;

  void Created() override;
  void Load(FieldReader& f) override;

  /// Saves the state of this moment now and waits until it is on disk: the quit.
  void SaveOnQuit();
  /// Saves are failing (the warning shows).
  bool SavesFailing() const { return failing_; }

 private:
  void StartSaveRoutine();
  /// A second of play for the statistics, with the money and income of this moment.
  void CountPlayedSecond();
  /// Reports what the writer did since the last save, then hands it the next one.
  void SaveNow();
  void CheckWrites();
  /// Every saved value to its owner, in the order that lets later steps read what
  /// earlier ones set.
  void LoadSavedGame(const SaveData& save);
  /// Every component at its fresh-game values, same rule.
  void FreshGame();
  void ShowNotice(const std::string& text);
  void SetWarning(bool shown, const std::string& why);

  SaveGameSystem* system_ = nullptr;
  PlayStatistics* statistics_ = nullptr;
  bool statisticsFailing_ = false;
  uint64_t seenStatisticsFailures_ = 0;
  bool failing_ = false;
  uint64_t seenFailures_ = 0;
};

}  // namespace sf
