#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/DateTime.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiActionTable.h"
#include "ads/OfflineVideoReward.h"
#include "progression/OfflineTimeCap.h"
#include "services/WindowPanel.h"

namespace sf {

/// Pays a returning player for the time away: a fifth of the income per second of
/// the last save, for at most `maxOfflineTime` hours. Shows a window with the time
/// away and the sum, paid once or doubled after a rewarded video.
///
/// Lives on "UISystem" beside PrestigeSystem. Buttons call "SelectNormal" and
/// "SelectDouble" through the scene data's actions.
///
/// A clock set back before the save counts as no time away (nothing is paid); a save
/// stamp that cannot be read back as a date pays nothing and is logged.
class OfflineIncome : public ComponentBase<OfflineIncome>, public UiActionHandler<OfflineIncome>, public WindowPanel,
                      public OfflineTimeCap, public OfflineVideoReward {
 public:
  static constexpr std::string_view kTypeName = "OfflineIncome";
  /// The reward id of doubled offline income at AdSystem.
  static constexpr int32_t kAdReward = 2;
  /// Share of the saved income per second paid for the time away.
  static constexpr double kOfflineShare = 0.2;

  /// The sum earned while away, a whole number.
  double offlineRevenue = 0;
  /// Hours of absence that are paid at most.
  int32_t maxOfflineTime = 2;
  std::string revenueString;
  std::string doubleRevenueString;
  /// The moment of the last save.
  DateTime lastLogin;
  /// The paid absence (capped, never negative).
  TimeSpan offlineTime;

  /// Set in the scene (each may be left out; what is missing is skipped).
  ObjectHandle adSystem;
  ObjectHandle moneySystem;
  ObjectHandle soundSystem;
  /// The offline income window (hidden until there is something to collect).
  ObjectHandle offlineMenu;
  ObjectHandle offlineTimeText;
  ObjectHandle collectText;
  ObjectHandle doubleCollectText;
  /// Shows the collected sum rising over the course (ScoreFeedback); unset shows none.
  ObjectHandle scoreFeedback;
  /// Where the sum rises, in design units: under the money total it adds to.
  static constexpr Vec2 kSumAt{270, 190};
  static constexpr Color kSumColor{1, 0.79f, 0.29f, 1};

  /// Start-up from a save: the time since `lastSavedTime` (the save's stamp) at
  /// `moneyPerSecond`; shows the window when the sum is positive.
  void CallOfflineProgress(std::string_view lastSavedTime, double moneyPerSecond);
  /// Click, pay the sum, close the window.
  void SelectNormal();
  /// Click, then ask AdSystem for a video with reward 2; the window stays open until
  /// the video has been watched to the end (AdCompleted).
  void SelectDouble();
  /// The video was watched: pay twice the sum, close the window.
  void AdCompleted() override;
  /// One more hour of paid absence (a prestige upgrade purchase).
  void UpgradeMaxTime() override { maxOfflineTime += 1; }
  /// Start-up: adds `level` hours to the current limit; call once.
  void SetMaxTime(int32_t level) override { maxOfflineTime += level; }
  int32_t GetMaxTime() const { return maxOfflineTime; }
  bool GetOfflineMenuStatus() const;
  bool WindowShown() const override { return GetOfflineMenuStatus(); }

  /// The window's message for an absence and its sum's text.
  static std::string OfflineMessage(TimeSpan away, const std::string& revenueText);

  /// The buttons' actions, each named once.
  static const UiActionTable<OfflineIncome>& UiActions();
  void Load(FieldReader& f) override;

 private:
  void Pay(double amount);
  void Click();
  void SetMenuShown(bool shown);
};

}  // namespace sf
