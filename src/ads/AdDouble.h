#pragma once
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiActionTable.h"

namespace sf {

/// The income boost: for two hours of game time after a watched video, balls are worth
/// twice as much. While it runs the boost button is hidden and the indicator shows a
/// circle that fills up as the boost runs out, with the time left beside it.
class AdDouble : public ComponentBase<AdDouble>, public UiActionHandler<AdDouble> {
 public:
  static constexpr std::string_view kTypeName = "AdDouble";
  static constexpr double kBoostSeconds = 7200;

  /// Seconds of boost left.
  double adTime = 0;
  bool adActive = false;
  /// Carries AdSystem.
  ObjectHandle adSystem;
  /// Carries BallScoring.
  ObjectHandle moneySystem;
  ObjectHandle adButton;
  /// The running-boost indicator (hidden while no boost runs).
  ObjectHandle adCounter;
  /// An image with a fill fraction inside the indicator.
  ObjectHandle adCircle;
  /// A label that shows the time left as "1:59:12" (may be left out).
  ObjectHandle adTimeText;

  void Load(FieldReader& f) override;
  void FixedUpdate(float dt) override;
  /// The buttons' actions, each named once ("WatchAd": the boost button).
  static const UiActionTable<AdDouble>& UiActions();

  /// The boost button: asks for a video rewarded with the boost.
  void WatchAd();
  /// The video was watched: a fresh two-hour boost, replacing what is left of one.
  void AdCompleted();
  double GetAdTime() const { return adTime; }
  /// Start-up: resumes a boost with `savedTime` seconds left.
  void SetAdTime(double savedTime);

  /// "1:59:12": hours, minutes and seconds left, rounded up to the second.
  static std::string TimeText(double seconds);

 private:
  void Run(double seconds);
  void End();
  void ShowRunning(bool running);
  void WriteTime();
  long long shownSeconds_ = -1;
};

}  // namespace sf
