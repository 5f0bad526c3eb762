#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace sf {

class Engine;

/// A list of timed touches for end-to-end runs, one step a line, times in seconds of
/// game time from the start:
///
///   # comments run to the end of a line
///   0.5  tap 270 480                    a tap at a screen point (design units, 540 x 960)
///   1.0  tap UISystem/Menus/BuyButton   a tap on the centre of a named object (a UI
///                                       control's box, or a world object seen by the
///                                       main camera)
///   2.0  drag 100 800 400 800 0.3       finger down, moved, up over 0.3 seconds
///   2.5  key Escape                     a key press the game handles (Escape or M)
///   3.0  screenshot shots/after.png     (window game) the frame after this time
///   3.5  print HUD/Money                 writes "HUD/Money: $12.50", the text the named
///                                       object's label (or button caption) shows, to
///                                       standard output
///   3.6  dump shots/scene.json            the whole scene as JSON (see SceneDump)
///   4.0  quit
///
/// Steps run in time order; steps with equal times keep their order in the file.
struct TapScript {
  enum class Kind { Tap, Drag, Key, Screenshot, Print, Dump, Quit };
  struct Step {
    double time = 0;
    Kind kind = Kind::Tap;
    Vec2 from, to;        ///< points of a tap (from) or drag
    std::string target;   ///< a named object for a tap or a print; a file for a screenshot or a dump; a key
    double seconds = 0;   ///< a drag's length
    int line = 0;
  };
  std::vector<Step> steps;

  /// LoadError naming `name`, the line and what is wrong.
  static TapScript Parse(const std::string& text, const std::string& name);
  static TapScript Load(const std::filesystem::path& file);
};

/// Feeds a script's touches into an engine as game time passes. Call Advance before
/// each frame; it reports each screenshot and quit step once.
class TapScriptPlayer {
 public:
  static constexpr double kTapHold = 0.05;  ///< seconds a tapping finger stays down
  static constexpr int kFirstPointerId = 100;

  explicit TapScriptPlayer(TapScript script) : script_(std::move(script)) {}

  std::function<void(const std::string& file)> onScreenshot;
  std::function<void()> onQuit;
  /// Receives each print step's line ("path: text"); unset: the line goes to
  /// standard output, flushed at once.
  std::function<void(const std::string& line)> onPrint;

  /// Runs the steps due by `now`. False, with Error() set, when a named object is not
  /// there or has no place on the screen.
  bool Advance(Engine& engine, double now);
  bool Finished() const { return next_ >= script_.steps.size() && moves_.empty(); }
  const std::string& Error() const { return error_; }
  /// Game time of the last step (and the end of its touch).
  double EndTime() const;

 private:
  struct Move {
    double time;
    enum { Down, To, Up } kind;
    int id;
    Vec2 pos;
  };
  bool Begin(Engine& engine, const TapScript::Step& step);
  bool Print(Engine& engine, const TapScript::Step& step);
  TapScript script_;
  size_t next_ = 0;
  std::vector<Move> moves_;
  int nextId_ = kFirstPointerId;
  std::string error_;
};

}  // namespace sf
