#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/PlayerPolicy.h"
#include "core/Catalogue.h"

namespace sf {

class BallScoring;
class BallSystem;
class GameObject;
class GameSession;
class LevelSystem;
class LevelUpgrades;
class MoneySystem;
class PrestigeSystem;
class PrestigeUpgrades;
class WeaponSelection;
class WeaponSystem;
class WeaponUpgrades;

/// Plays the shipped game headless with a scripted player: the real scene, components
/// and physics, a session that keeps no progress, and a PlayerPolicy that decides every
/// few game seconds and acts through the game's own operations (the spot purchase a
/// tap makes, the upgrade shops' BuyUpgrade, the weapon selection, the prestige reset
/// and the prestige shop), buying only what the buttons would let it.
class GameSimulation {
 public:
  enum class StopAt { Hours, FirstPrestige, AllLevels };
  struct Options {
    std::filesystem::path dataDir;
    std::filesystem::path saveDir;  ///< a temporary folder: the session saves nothing
    uint64_t seed = 1;
    double hours = 1;
    StopAt stopAt = StopAt::Hours;
    /// Game seconds between two rows of the series.
    double sampleSeconds = 10;
    /// Every purchase gets a line in the timeline, not only the first of each sort.
    bool notePurchases = false;
  };

  /// A moment worth a line in the timeline.
  struct Event {
    double time = 0;
    std::string what;
  };
  /// One row of the series.
  struct Sample {
    double time = 0, money = 0, incomePerSecond = 0, points = 0;
    int purchases = 0;  ///< purchases made so far
    int prestiges = 0;  ///< resets taken so far
  };
  /// A span of play between two purchases.
  struct Gap {
    double seconds = 0;
    double start = 0;
  };
  /// The stretches the pacing is judged on: the opening minutes and the first hours.
  static constexpr double kOpeningStretch = 600, kEarlyStretch = 3 * 3600;
  struct Result {
    std::vector<Event> timeline;
    std::vector<Sample> series;
    double longestWait = 0;       ///< longest span with nothing affordable
    double longestWaitStart = 0;
    Gap longestGap;         ///< longest span without a purchase, the whole run
    Gap longestGapOpening;  ///< the same within the first kOpeningStretch seconds
    Gap longestGapEarly;    ///< the same within the first kEarlyStretch seconds
    double firstPointAt = -1;  ///< game time a first prestige point was on offer; -1: never
    double firstPrestigeAt = -1;  ///< game time of the first reset; -1: never
    /// Game time of every decision that bought something, in order.
    std::vector<double> purchaseMoments;
    double allLevelsAt = -1;   ///< game time all 18 levels had a kind; -1: never
    double gameSeconds = 0;
    double wallSeconds = 0;
    int purchases = 0;
    int prestiges = 0;
  };

  /// Opens the session; throws LoadError when the data cannot be loaded.
  GameSimulation(const Options& options, PlayerPolicy policy);
  /// Watches a session that someone else runs and owns (the window game played through
  /// taps): View, TakeSnapshot and PurchasesStanding read it; Run is not for it.
  GameSimulation(GameSession& session, PlayerPolicy policy);
  ~GameSimulation();

  /// Plays until the hours are up or the chosen milestone is reached.
  Result Run();

  /// The offers the game makes now, each with its estimated income gain.
  PlayerView View() const;
  /// Makes the purchase through the game's operations; false when the game's own
  /// rule refuses it (not affordable, maxed, nothing to buy there).
  bool Buy(const Purchase& p);
  /// Money per second over the last minute of play, all levels.
  double IncomePerSecond() const;
  /// Income of one staged round, by level: money per second and weapons placed.
  struct ArmedRound {
    std::array<double, kLevelCount> incomePerSecond{};
    std::array<int, kLevelCount> weapons{};
    /// Hit points per second the level's weapons took off its balls.
    std::array<double, kLevelCount> damagePerSecond{};
  };
  /// Gives every level the kind in `kinds` (by LevelId; -1 leaves it bare), places up
  /// to `weaponsPerLevel` weapons on its free spots in their order, with no money spent
  /// and no player deciding, plays `seconds` and reports what each level earned. Used
  /// on a fresh simulation only.
  ArmedRound PlayArmed(const std::array<int, kLevelCount>& kinds, int weaponsPerLevel, double seconds);
  /// One decision as the player makes it every DecisionInterval: buys while the policy
  /// finds something, then prestiges if it wants to. Run calls it; tests call it on a
  /// staged game.
  void Decide();
  /// Notes the level incomes now: the income estimates of View look back over these.
  void TakeSnapshot();
  /// The purchases that stand in the game now: levels given a kind, weapons placed and
  /// track levels bought (a reset or a sale takes them back).
  int PurchasesStanding() const;
  /// The weapon spot of `level` a weapon purchase goes on (the first free one), or null.
  GameObject* FreeSpot(int level) const;
  /// What the run has recorded so far.
  const Result& Recorded() const { return result_; }
  /// Writes a line to `log` (null: none) for every choice the player makes, what it
  /// saw and when, so that two runs can be held against each other decision by decision.
  void LogDecisions(std::FILE* log) { log_ = log; }
  /// The line for one choice (or none) made on `view`, when a log is set.
  void LogChoice(const PlayerView& view, const std::optional<Purchase>& choice) const;
  /// The game being played, for staging a state.
  GameSession& Session() { return *session_; }

 private:
  void Bind();
  double LevelIncomeRate(int level) const;
  int WeaponsOnLevel(int level) const;
  int UnlockedLevels() const;
  void Note(const std::string& what);
  /// Counts the span from one purchase to the next into the longest gaps.
  void RecordGap(double from, double to);

  Options options_;
  PlayerPolicy policy_;
  std::unique_ptr<GameSession> owned_;
  GameSession* session_ = nullptr;
  WeaponSystem* weapons_ = nullptr;
  WeaponUpgrades* weaponUpgrades_ = nullptr;
  LevelUpgrades* levelUpgrades_ = nullptr;
  WeaponSelection* selection_ = nullptr;
  LevelSystem* levels_ = nullptr;
  PrestigeSystem* prestige_ = nullptr;
  PrestigeUpgrades* prestigeUpgrades_ = nullptr;
  MoneySystem* money_ = nullptr;
  BallScoring* scoring_ = nullptr;
  BallSystem* balls_ = nullptr;
  /// The level each weapon spot belongs to, by spot index.
  std::vector<int> spotLevels_;

  struct Snapshot {
    double time = 0;
    double earnings = 0;  ///< all money earned this session
    std::array<double, kLevelCount> levelIncomes{};
  };
  std::deque<Snapshot> history_;
  double earnedBeforeResets_ = 0;
  std::array<double, kLevelCount> levelIncomesBeforeResets_{};
  Result result_;
  bool firstOf_[5] = {};
  std::array<bool, kLevelCount> everArmed_{};
  double nextDecision_ = 0;
  double waitStart_ = -1;
  /// Game time of the latest decision that bought something (the start of play before).
  double lastPurchase_ = 0;
  std::FILE* log_ = nullptr;
};

}  // namespace sf
