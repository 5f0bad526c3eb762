#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "progression/RewardedVideo.h"

namespace sf {

/// Talks to the platform's rewarded-video service: shows a video when a reward is asked
/// for, stops game time while it plays, and grants the reward once the video was watched
/// to the end. Rewards by `bonusID`: 0 the income boost (AdDouble), 1 a doubled
/// prestige reset (PrestigeSystem), 2 the offline income paid twice (OfflineIncome);
/// any other value grants nothing.
class AdSystem : public ComponentBase<AdSystem>, public AdListener, public RewardedVideo {
 public:
  static constexpr std::string_view kTypeName = "AdSystem";

  /// The service runs in test mode unless the scene says otherwise; the build decides
  /// the default.
  bool testMode = true;
  /// The buttons that ask for videos (no behaviour is attached to the list).
  std::vector<ObjectHandle> adsButtons;
  /// The reward asked for with the latest video.
  int32_t bonusID = 0;
  /// The game's identifier at the ad service: a setting of the build.
  std::string gameId;
  std::string rewardedVideo = "Rewarded_Android";
  /// Carries AdDouble, PrestigeSystem and OfflineIncome.
  ObjectHandle UISystem;
  /// Where a video that cannot be played is answered: a LockNote, shown over the button
  /// that asked (`askedBy`, by reward id). Unset: the failure is only logged.
  ObjectHandle note;
  std::vector<ObjectHandle> askedBy;
  static constexpr std::string_view kNoVideo = "No video right now";
  /// Said over the boost's dial when a watched video starts the boost.
  static constexpr std::string_view kBoostStarted = "Income x2 for ";

  AdSystem();
  AdSystem(const AdSystem& o);
  ~AdSystem() override;

  void Load(FieldReader& f) override;
  void Start() override;

  /// Asks for the placement's video, to be rewarded with `id`.
  void ShowRewardedVideo(int32_t id) override;

  void OnAdReady(std::string_view placementId) override;
  void OnAdError(std::string_view message) override;
  void OnAdStarted(std::string_view placementId) override;
  void OnAdFinished(std::string_view placementId, AdResult result) override;

 private:
  void Grant(int32_t id);
  /// Tells the player no video came, next to the button that asked for it.
  void SayNoVideo();
  /// Shows `text` next to the button that asked for the latest video.
  void Say(std::string_view text);
  AdService* service_ = nullptr;
};

}  // namespace sf
