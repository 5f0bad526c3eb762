#pragma once
// No SDL types here: the browser's driver includes this header.
#include <memory>

namespace sf {

class Engine;
struct WindowRunOptions;

/// One window run, a frame at a time: the frame body both drivers share. The desktop
/// calls Step() in a loop of its own and paces it; the browser calls it once per
/// display frame from its frame callback.
class WindowLoop {
 public:
  /// `engine` and `options` must outlive the loop.
  WindowLoop(Engine& engine, const WindowRunOptions& options);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  /// Loads the script and opens the window; false (having printed why) when the run
  /// cannot start, with its exit status in Status().
  bool Open();
  /// Runs one frame: the script's taps, the window's events, the engine's frame and
  /// the drawing. False once the run is over (the window closed, the game quit, the
  /// seconds passed or the script ended).
  bool Step();
  /// Seconds since the current frame's engine step began, for a driver that paces.
  double SecondsIntoFrame() const;
  /// The driver should wait out the rest of each 1/60 s (a real display without vsync).
  bool WantsPacing() const;
  /// Writes the final screenshot and scene dump and takes the audio device back from
  /// the engine. Returns the process exit status.
  int Finish();
  int Status() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sf
