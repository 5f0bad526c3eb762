#pragma once
#include <string>
#include <string_view>

namespace sf {

/// How a rewarded video ended.
enum class AdResult { Failed, Skipped, Finished };

/// Receives what the ad service reports. Every call arrives on the main loop, at the
/// start of a frame, never from inside a call into the service.
class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void OnAdReady(std::string_view placementId) = 0;
  virtual void OnAdError(std::string_view message) = 0;
  virtual void OnAdStarted(std::string_view placementId) = 0;
  virtual void OnAdFinished(std::string_view placementId, AdResult result) = 0;
};

/// A rewarded-video ad service. The game knows only this interface: the desktop game
/// serves local test videos behind it; a phone build can put an ad network here.
class AdService {
 public:
  virtual ~AdService() = default;
  /// Listeners are not owned; remove one before it goes away.
  virtual void AddListener(AdListener* listener) = 0;
  virtual void RemoveListener(AdListener* listener) = 0;
  virtual void Initialize(std::string_view gameId, bool testMode) = 0;
  virtual bool IsInitialized() const = 0;
  /// Shows the placement's video over the game. A service that cannot (not initialised,
  /// no connection) reports an error and then a failed video.
  virtual void Show(std::string_view placementId) = 0;
  virtual bool IsShowing() const = 0;
};

}  // namespace sf
