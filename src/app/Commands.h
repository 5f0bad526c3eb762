#pragma once
#include <memory>
#include <string>
#include <vector>

namespace sf {

/// Options shared by the game, the headless runner and the tools.
struct GameOptions {
  bool headless = false;
  double seconds = -1;          ///< game seconds to run; < 0: until quit
  std::string dataDir;          ///< folder of scene and tuning files
  std::string saveDir;          ///< overrides the app's data folder
  unsigned long long seed = 0;  ///< 0: seeded from the clock
  bool seedGiven = false;
  std::string screenshot;       ///< window game: write the last frame here
  std::string script;           ///< window game: timed taps to play
  bool realTime = false;        ///< window game: frames paced to the clock even offscreen
  bool noAds = false;           ///< the ad service has no connection (requests fail)
  double adSeconds = 5;         ///< length of the local rewarded video
  std::string dump;             ///< the scene as JSON, written when the run ends
  std::string autoplay;         ///< window game: a PlayerPolicy name that plays through taps
  std::string decisions;        ///< window game: the autoplay's every choice, written here
  int windowWidth = 0;          ///< window game: the window's size in pixels; 0: chosen
  int windowHeight = 0;         ///< by the display (the design size offscreen)
  std::vector<std::string> extra;  ///< options a mode reads itself
};

class GameSession;

/// What ParseGameOptions asks main() to do besides exiting with an error status.
constexpr int kRun = -1;
constexpr int kShowHelp = -2;
/// Reads the game's options (the arguments after the program name) into `options`,
/// strictly: every value must parse whole and lie in range, and an option that does
/// not apply to the mode (--screenshot or --script with --headless) is an error.
/// Returns kRun, kShowHelp, or the exit status 2 having printed why.
int ParseGameOptions(const std::vector<std::string>& args, GameOptions& options);

/// Applies the start options that shape a session before it runs (--arm, --place,
/// --money, --debug-tools).
/// Returns false, having printed why, when an option names no level or weapon kind.
bool ApplyStartOptions(GameSession& session, const GameOptions& options);
/// The session the options describe; null, having printed the error, when the data
/// cannot be loaded or, with `keepProgress` (the game itself: load the save, save
/// every second), when another game holds the save folder.
std::unique_ptr<GameSession> OpenSession(const GameOptions& options, bool keepProgress = false);

// Each mode lives in its own file; main() only dispatches.
int RunHeadless(const GameOptions& options);
int RunWindow(const GameOptions& options);
/// `shrinkfall save dump|check|pack ...`; args exclude "save".
int RunSaveTool(const std::vector<std::string>& args);
/// `shrinkfall course-report ...`; args exclude "course-report".
int RunCourseReport(const std::vector<std::string>& args);
/// `shrinkfall simulate ...`: a scripted player through the whole game; args exclude "simulate".
int RunSimulate(const std::vector<std::string>& args);

}  // namespace sf
