#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiActionTable.h"
#include "services/WindowPanel.h"

namespace sf {

class PlayStatistics;
struct PlayTally;

/// The statistics window: what this run and all play so far earned (balls, offline
/// payments and refunds apart), dropped and scored, the best income per second, the
/// time played, the resets and their points, the largest offline payment; a page per
/// course and a page of damage per weapon kind; and two charts of money and income per
/// second, over the last hour and over all play with the resets marked.
///
/// Its buttons call "OpenStatistics", "CloseStatistics", "ShowStatisticsPage" (0: the
/// overview, 1: the courses, 2: the weapons) and "ChangeCourseScope" (the courses page
/// shows the run or all time). Opened from the settings it closes them first: one
/// window at a time. While shown its figures are rewritten every second, in the
/// notation of the moment.
class StatisticsWindow : public ComponentBase<StatisticsWindow>,
                         public UiActionHandler<StatisticsWindow>,
                         public WindowPanel {
 public:
  static constexpr std::string_view kTypeName = "StatisticsWindow";
  static constexpr float kRefreshSeconds = 1;
  /// The overview's rows, in order; each has a figure for the run and one for all time.
  enum Row { Earned, BallMoney, OfflineMoney, Refunds, Dropped, Scored, BestIncome, TimePlayed, Resets, Points, LargestOffline,
             kRowCount };
  static constexpr std::string_view kRunScope = "Showing: this run";
  static constexpr std::string_view kAllScope = "Showing: all time";

  /// Set in the scene: the window, its pages, the overview's figure labels (kRowCount
  /// each), the courses' labels (one per course and one for the total, each list), the
  /// scope button, the damage labels (one per kind and the total), the two charts, and
  /// the object with SoundSystem for the click.
  ObjectHandle statisticsWindow;
  std::vector<ObjectHandle> pages;
  /// The pages' tab buttons: the one of the page shown is disabled (drawn greyed).
  std::vector<ObjectHandle> tabs;
  std::vector<ObjectHandle> runFigures, allTimeFigures;
  std::vector<ObjectHandle> courseDropped, courseScored, courseEarned;
  ObjectHandle courseScope;
  std::vector<ObjectHandle> damageRun, damageAllTime;
  ObjectHandle recentChart, historyChart;
  ObjectHandle soundSystem;

  void OpenStatistics();
  void CloseStatistics();
  void ShowStatisticsPage(int32_t page);
  void ChangeCourseScope();
  bool GetStatisticsStatus() const;
  bool WindowShown() const override { return GetStatisticsStatus(); }

  /// The figures as the window shows them (tests read them back).
  static std::vector<std::string> RowTexts(const PlayTally& tally, bool allTime);
  /// Game seconds as the window shows them: "45 s", "12 min", "3 h 05 min", "2 d 4 h".
  static std::string DurationText(double seconds);

  void Load(FieldReader& f) override;
  void Created() override;
  static const UiActionTable<StatisticsWindow>& UiActions();

 private:
  void Refresh();
  void RefreshLoop();
  void DrawCharts();
  void Click();

  PlayStatistics* statistics_ = nullptr;
  bool courseAllTime_ = false;
  /// The samples the charts were drawn from, so a second without a new one redraws nothing.
  size_t chartedRecent_ = size_t(-1), chartedHistory_ = size_t(-1);
  double chartedTime_ = -1;
};

}  // namespace sf
