#pragma once
// No SDL types here: the app, tests and benchmarks include this header.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/PixelImage.h"

namespace sf {

class AudioDevice;
class Engine;

/// The window game's backend: a window that letterboxes the 540 x 960 design screen,
/// draws an engine's scene and UI, feeds window touches and mouse presses into its
/// input, and plays its sounds. One at a time per process.
class SdlBackend {
 public:
  struct Options {
    std::string title = "Shrinkfall";
    int width = 0;  ///< window size in points; 0 picks a portrait size for the display
    int height = 0;
    bool software = false;  ///< force the software renderer
    bool audio = true;
    /// The window's icon (not owned; null: none).
    const PixelImage* icon = nullptr;
    /// Refuse to start on SDL's offscreen or dummy video driver unless it was asked
    /// for (SDL_VIDEODRIVER): with no display there is nothing to see.
    bool requireDisplay = true;
  };
  struct Stats {
    uint64_t texturesCreated = 0;  ///< since the window opened
    size_t worldItems = 0;         ///< drawn world items in the last frame
    size_t pictureTextures = 0;
    size_t stillItems = 0;  ///< world items below the main camera's still layer split
  };

  SdlBackend();
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  /// False with Error() set when no window can be opened; NoDisplay() tells whether
  /// that is because the machine has no display.
  bool Open(const Options& options);
  const std::string& Error() const;
  bool NoDisplay() const;
  /// The SDL video driver in use ("x11", "wayland", "offscreen", ...).
  std::string VideoDriver() const;
  bool OnRealDisplay() const;
  bool HasVsync() const;
  std::string RendererName() const;
  AudioDevice& Audio();

  /// Handles window events: touches and the mouse go to the engine's input (design
  /// units), F11 or Alt+Enter toggle fullscreen, Escape and M go to the input as keys.
  /// False once the window was closed.
  bool PumpEvents(Engine& engine);
  /// Draws the frame (not yet shown).
  void Draw(Engine& engine);
  void Present();
  /// The last drawn frame, the whole window in output pixels.
  PixelImage Capture() const;
  Stats GetStats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sf
