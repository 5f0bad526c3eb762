/*
 * Works out what a returning player earned while away and pays it on request. CallOfflineProgress
 * turns the save's stamp and income into offlineTime and offlineRevenue, fills the window's labels
 * and opens it if there is something to collect. The buttons then lead to Pay, directly for the
 * plain sum or through AdSystem and AdCompleted for twice the sum. Both read the stored
 * offlineRevenue, so CallOfflineProgress has to run first.
 */
#include "persistence/OfflineIncome.h"

#include "core/PlayStatistics.h"
#include <cmath>

#include "ads/AdSystem.h"
#include "core/MoneySystem.h"
#include "core/SceneRefs.h"
#include "services/Texts.h"
#include "persistence/SaveGameSystem.h"
#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/render/Camera.h"
#include "services/ScoreFeedback.h"
#include "services/SoundSystem.h"
#include "progression/PrestigeSystem.h"

namespace sf {

void OfflineIncome::Load(FieldReader& f) {
  f.OptionalRef("adSystem", adSystem);
  f.OptionalRef("moneySystem", moneySystem);
  f.OptionalRef("soundSystem", soundSystem);
  f.OptionalRef("offlineMenu", offlineMenu);
  f.OptionalRef("offlineTimeText", offlineTimeText);
  f.OptionalRef("collectText", collectText);
  f.OptionalRef("doubleCollectText", doubleCollectText);
  f.OptionalRef("scoreFeedback", scoreFeedback);
}

const UiActionTable<OfflineIncome>& OfflineIncome::UiActions() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid. The
  // names have to match the actions in the scene data.
  static const UiActionTable<OfflineIncome> table = {
      {"SelectNormal", &OfflineIncome::SelectNormal},
      {"SelectDouble", &OfflineIncome::SelectDouble},
  };
  return table;
}

bool OfflineIncome::GetOfflineMenuStatus() const {
  GameObject* menu = GetScene().Get(offlineMenu);
  // A menu that is active itself but sits under a hidden parent counts as not shown.
  return menu && menu->ActiveInHierarchy();
}

std::string OfflineIncome::OfflineMessage(TimeSpan away, const std::string& revenueText) {
  // The hour, minute and second components of the span; the cap keeps it under a day.
  int64_t seconds = away.ticks / TimeSpan::kTicksPerSecond;
  // 7384 seconds give 2h 3m 4s: 7384 / 3600 is 2, 7384 / 60 is 123 and leaves 3, and 7384 % 60 is
  // 4.
  int64_t h = seconds / 3600 % 24, m = seconds / 60 % 60, s = seconds % 60;
  return "You were offline for " + std::to_string(h) + "h " + std::to_string(m) + "m " + std::to_string(s) +
         "s and accumulated " + revenueText;
}

void OfflineIncome::CallOfflineProgress(std::string_view lastSavedTime, double moneyPerSecond) {
  static const SaveClock kSystemClock;
  const SaveClock* clock = &kSystemClock;
  // The save system's clock is preferred because AutoSave measures the ad boost with it too; the
  // static one serves only a session without that system.
  if (auto* system = GetEngine().Find<SaveGameSystem>()) clock = &system->Clock();
  DateTime now = clock->Now();
  std::optional<DateTime> saved = clock->Read(lastSavedTime);
  if (saved) {
    lastLogin = *saved;
  } else {
    Log::Warning("offline income: the save's date '" + std::string(lastSavedTime) +
                 "' cannot be read: nothing is paid for the time away");
    // Makes the absence zero, so the steps below need no special case and end with nothing to pay.
    lastLogin = now;
  }
  offlineTime = now - lastLogin;
  // A clock set back before the save: no time away.
  if (offlineTime.ticks < 0) offlineTime = TimeSpan{};
  if (offlineTime.TotalSeconds() / 3600 > double(maxOfflineTime))
    offlineTime = TimeSpan{int64_t(maxOfflineTime) * 3600 * TimeSpan::kTicksPerSecond};
  // Five hours away under a cap of 2 count as 7200 seconds; at 10 per second that is 7200 * 10 *
  // 0.2 = 14400. Fractions are dropped.
  offlineRevenue = std::floor(offlineTime.TotalSeconds() * moneyPerSecond * kOfflineShare);
  // A damaged income figure pays nothing rather than an endless sum.
  if (!std::isfinite(offlineRevenue) || offlineRevenue < 0) offlineRevenue = 0;
  // The labels below are filled even when the window stays hidden.
  SetMenuShown(offlineRevenue > 0);
  revenueString = OfflineRevenueText(offlineRevenue);
  doubleRevenueString = OfflineRevenueText(offlineRevenue, 2);
  SetLabelText(GetScene(), offlineTimeText, OfflineMessage(offlineTime, revenueString));
  SetLabelText(GetScene(), collectText, "Get " + revenueString);
  SetLabelText(GetScene(), doubleCollectText, "Get " + doubleRevenueString);
}

void OfflineIncome::SelectNormal() {
  Click();
  Pay(offlineRevenue);
}

void OfflineIncome::SelectDouble() {
  Click();
  if (auto* ads = ComponentAt<AdSystem>(GetScene(), adSystem)) ads->ShowRewardedVideo(kAdReward);
}

void OfflineIncome::AdCompleted() { Pay(2 * offlineRevenue); }

// The sum is entered in the money, the total earnings and the statistics separately; a missing
// receiver is skipped and the window closes all the same.
void OfflineIncome::Pay(double amount) {
  if (auto* money = ComponentAt<MoneySystem>(GetScene(), moneySystem)) money->AddMoney(amount, false);
  if (auto* prestige = Object().GetComponent<PrestigeSystem>()) prestige->AddTotalEarnings(amount);
  if (auto* stats = GetEngine().Find<PlayStatistics>()) stats->OfflinePaid(amount);
  SetMenuShown(false);
  // The sum rises under the money bar, so the player sees what the tap paid.
  auto* figures = ComponentAt<ScoreFeedback>(GetScene(), scoreFeedback);
  // The figure needs a camera, because kSumAt is a screen position and has to be turned into a
  // world position.
  const Camera* camera = FindMainCamera(GetScene());
  if (figures && camera) figures->ShowMoney(amount, camera->ScreenToWorld(kSumAt), kSumColor);
}

void OfflineIncome::Click() {
  if (auto* sound = ComponentAt<SoundSystem>(GetScene(), soundSystem)) sound->PlayClick();
}

void OfflineIncome::SetMenuShown(bool shown) {
  if (GameObject* menu = GetScene().Get(offlineMenu)) menu->SetActive(shown);
}

}  // namespace sf
