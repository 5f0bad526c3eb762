#pragma once
#include <string>
#include <vector>

#include "platform/ScreenOverlay.h"
#include "platform/ads/AdService.h"
#include "platform/base/Math.h"

namespace sf {

/// The desktop game's ad service: serves a local test video, the way ad networks serve
/// test ads. Showing a placement covers the screen with a rewarded "video" (drawn by
/// the window backend) that runs on real time: watched to its end it reports
/// finished; its close button ends it early as skipped. Without a connection
/// (`connected` false, like a device offline) or before Initialize, a request reports
/// an error and then a failed video, and nothing is shown.
class LocalVideoService : public AdService, public ScreenOverlay {
 public:
  struct Config {
    bool connected = true;
    float videoSeconds = 5;
  };
  /// The close button's box on the 540 x 960 design screen.
  static constexpr Vec2 kCloseCentre{490, 70};
  static constexpr float kCloseHalfSize = 34;

  explicit LocalVideoService(Config config) : config_(config) {}

  void AddListener(AdListener* listener) override;
  void RemoveListener(AdListener* listener) override;
  void Initialize(std::string_view gameId, bool testMode) override;
  bool IsInitialized() const override { return initialized_; }
  void Show(std::string_view placementId) override;
  bool IsShowing() const override { return showing_; }

  void RealFrame(float realSeconds, const Input& input) override;
  bool Covers() const override { return showing_; }

  /// A device can lose its connection and find it again; requests fail while offline.
  void SetConnected(bool connected) { config_.connected = connected; }
  /// Closes the video now, as a tap on its close button does.
  void Close();
  /// Seconds of video shown so far, and its whole length (for the drawing).
  float Elapsed() const { return elapsed_; }
  float Length() const { return config_.videoSeconds; }
  const std::string& GameId() const { return gameId_; }
  bool TestMode() const { return testMode_; }

 private:
  struct Report {
    enum Kind { Ready, Error, Started, Finished } kind;
    std::string text;  ///< placement id, or the error message
    AdResult result = AdResult::Failed;
  };
  void Queue(Report r) { queued_.push_back(std::move(r)); }
  void Deliver();
  void End(AdResult result);

  Config config_;
  std::vector<AdListener*> listeners_;
  std::vector<Report> queued_;
  std::vector<Report> delivering_;
  std::string gameId_;
  std::string placement_;
  bool testMode_ = true;
  bool initialized_ = false;
  bool showing_ = false;
  bool closePressed_ = false;
  float elapsed_ = 0;
};

}  // namespace sf
