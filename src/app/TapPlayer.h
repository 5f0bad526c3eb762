#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/GameSimulation.h"
#include "app/PlayerPolicy.h"
#include "platform/TapScript.h"

namespace sf {

class Engine;
class GameSession;

/// Plays a running game with a PlayerPolicy the way a person does: through taps on the
/// screen. Every DecisionInterval it asks the policy what to buy, as the simulator does,
/// and taps it (the level's button, the weapon spot, the kind on the selection screen,
/// or a menu button, the track's buy button and the menu's close button); it goes on
/// buying, one tap sequence after another, while the policy finds something. So the
/// window game can be held against the headless simulator's figures.
///
/// It takes no prestige reset and buys no prestige upgrade: the runs it is made for end
/// before the first reset.
class TapPlayer {
 public:
  /// `reportAt`: game seconds at which to note the money and the purchases standing,
  /// each once the decision due then has been tapped.
  TapPlayer(GameSession& session, PlayerPolicy policy, std::vector<double> reportAt);

  /// Call before each frame with the game time so far. False, with Error() set, when a
  /// tap found nothing to tap.
  bool Advance(Engine& engine, double now);
  const std::string& Error() const { return error_; }

  struct Report {
    double time = 0, money = 0;
    int purchases = 0;
  };
  /// Notes the reports due by `now`; Advance does it each frame, the end of a run once more.
  void ReportDue(double now);
  const std::vector<Report>& Reports() const { return reports_; }
  /// Writes every choice to `log` as the simulator's GameSimulation::LogDecisions does.
  void LogDecisions(std::FILE* log) { observer_.LogDecisions(log); }
  /// Tap sequences that changed nothing (the game refused the purchase).
  int Refused() const { return refused_; }

 private:
  /// The taps that make `p`, from `now` on; empty when it is not a purchase made by taps.
  std::vector<std::string> TapsFor(const Purchase& p);
  void Play(const std::vector<std::string>& targets, double now);

  GameSession& session_;
  GameSimulation observer_;
  PlayerPolicy policy_;
  std::vector<double> reportAt_;
  std::vector<Report> reports_;
  std::optional<TapScriptPlayer> taps_;
  bool declined_ = false;
  double nextDecision_ = 0;  ///< on the simulator's grid: every DecisionInterval from 0
  bool buying_ = false;        ///< within a decision: buy again once the taps are done
  int standingBefore_ = 0;     ///< purchases standing before the current taps
  int refused_ = 0;
  double settledAt_ = 0;     ///< game time the current taps have been answered by
  std::string error_;
};

}  // namespace sf
