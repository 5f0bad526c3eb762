/*
 * Turns a request for a reward into a video and the video's outcome into the reward.
 * ShowRewardedVideo stores the id and calls the ad service, which answers through the OnAd
 * callbacks; a finished video leads to Grant, which calls AdCompleted on the component that pays
 * out. Start has to run first, since without service_ a request only stores its id. One id is
 * kept, so a later request replaces the earlier one.
 */
#include "ads/AdSystem.h"

#include "ads/AdDouble.h"
#include "core/SceneRefs.h"
#include "ads/OfflineVideoReward.h"
#include "platform/ui/UiSystem.h"
#include "services/LockNote.h"
#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/scene/FieldReader.h"
#include "progression/PrestigeSystem.h"

#ifndef SHRINKFALL_AD_GAME_ID
#define SHRINKFALL_AD_GAME_ID "shrinkfall-desktop"
#endif
#ifndef SHRINKFALL_AD_TEST_MODE
#define SHRINKFALL_AD_TEST_MODE 1
#endif

namespace sf {

AdSystem::AdSystem() : testMode(SHRINKFALL_AD_TEST_MODE != 0), gameId(SHRINKFALL_AD_GAME_ID) {}

// A copy is a new listener: it registers itself when it starts.
AdSystem::AdSystem(const AdSystem& o)
    : ComponentBase(o),
      AdListener(),
      testMode(o.testMode),
      adsButtons(o.adsButtons),
      bonusID(o.bonusID),
      gameId(o.gameId),
      rewardedVideo(o.rewardedVideo),
      UISystem(o.UISystem),
      note(o.note),
      askedBy(o.askedBy) {}

// The service was given this object's address in Start, so it must be taken back before the object
// goes. service_ is null if Start never ran or found no service.
AdSystem::~AdSystem() {
  if (service_) service_->RemoveListener(this);
}

void AdSystem::Load(FieldReader& f) {
  testMode = f.Bool("testMode", testMode);
  if (f.Has("adsButtons")) f.Refs("adsButtons", adsButtons);
  gameId = f.String("gameId", gameId);
  rewardedVideo = f.String("rewardedVideo", rewardedVideo);
  f.Ref("UISystem", UISystem);
  f.OptionalRef("note", note);
  if (f.Has("askedBy")) f.Refs("askedBy", askedBy);
}

void AdSystem::Start() {
  service_ = GetEngine().Find<AdService>();
  if (!service_) return;  // no ad service in this run: requests grant nothing
  // Listening begins before Initialize, so callbacks made during that call are not missed.
  service_->AddListener(this);
  service_->Initialize(gameId, testMode);
}

void AdSystem::ShowRewardedVideo(int32_t id) {
  // Stored before Show, because the callbacks read it and could come before Show returns.
  bonusID = id;
  if (service_) service_->Show(rewardedVideo);
}

void AdSystem::OnAdReady(std::string_view) {}

void AdSystem::OnAdError(std::string_view) {
  // An error can end a video that had already stopped time, so time is set running here too.
  GetEngine().SetTimeScale(1);
  SayNoVideo();
}

void AdSystem::OnAdStarted(std::string_view) { GetEngine().SetTimeScale(0); }

void AdSystem::OnAdFinished(std::string_view, AdResult result) {
  GetEngine().SetTimeScale(1);
  switch (result) {
    case AdResult::Failed:
      Log::Info("Failed");
      SayNoVideo();
      break;
    // A skipped video grants nothing and shows no note.
    case AdResult::Skipped: Log::Info("Skipped"); break;
    case AdResult::Finished: Grant(bonusID); break;
  }
}

void AdSystem::SayNoVideo() { Say(kNoVideo); }

void AdSystem::Say(std::string_view text) {
  auto* shown = ComponentAt<LockNote>(GetScene(), note);
  if (!shown) return;
  // The middle of the design area serves when the id has no entry in askedBy, or its button or
  // screen point can't be found.
  Vec2 at = kDesignSize * 0.5f;
  if (bonusID >= 0 && size_t(bonusID) < askedBy.size())
    if (const GameObject* button = GetScene().Get(askedBy[size_t(bonusID)]))
      if (auto point = UiSystem::ScreenPointOf(*button)) at = *point;
  // Below the HUD's buttons rather than over them (the note rises above its point).
  if (at.y < 200) at.y += 100;
  shown->Show(at, text);
}

void AdSystem::Grant(int32_t id) {
  Scene& scene = GetScene();
  switch (id) {
    case 0:
      if (auto* boost = ComponentAt<AdDouble>(scene, UISystem)) {
        boost->AdCompleted();
        // Reads "Income x2 for 2:00:00".
        Say(std::string(kBoostStarted) + AdDouble::TimeText(AdDouble::kBoostSeconds));
      }
      break;
    case 1:
      if (auto* prestige = ComponentAt<PrestigeSystem>(scene, UISystem)) prestige->AdCompleted();
      break;
    case 2:
      if (auto* offline = ComponentAt<OfflineVideoReward>(scene, UISystem)) offline->AdCompleted();
      break;
    default: break;  // nothing was asked for with this id
  }
}

}  // namespace sf
