/*
 * Turns the tallies and samples of PlayStatistics into label texts and two line charts. Opening
 * the window picks page 0, fills everything once and starts a routine that refreshes and then
 * starts itself again until the window is hidden. Refresh rewrites the labels of all pages, shown
 * or not, and ends in DrawCharts, which skips its work when no new sample has come. Label lists
 * are matched to figures by position, so their order in the scene data matters.
 */
#include "presentation/StatisticsWindow.h"

#include <algorithm>
#include <cmath>

#include "core/PlayStatistics.h"
#include "core/SceneRefs.h"
#include "platform/Engine.h"
#include "platform/render/LineChart.h"
#include "platform/scene/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ChartView.h"
#include "presentation/Settings.h"
#include "services/SoundSystem.h"
#include "services/Texts.h"

namespace sf {

namespace {

constexpr Color kMoneyLine{1.0f, 0.8f, 0.2f, 1};
constexpr Color kIncomeLine{0.3f, 0.9f, 0.4f, 1};
constexpr double kHour = 3600;

std::string Money(double amount) { return "$" + MoneyText(amount); }
std::string Count(double n) { return CompactAmountText(n); }

/// A tick of the value axis as the player's notation writes it.
std::string PowerText(int power) {
  // Negative powers keep the chart's own form; the others go through the compact notation, so 3 is
  // written as the amount 1000.
  if (power < 0) return LineChart::PowerOfTen(power);
  return CompactAmountText(std::pow(10.0, power));
}

/// The charts' frame in design units: room for a value like "100.00K" on the left.
LineChart Framed() {
  LineChart c;
  c.left = 74, c.right = 14, c.top = 30, c.bottom = 30;
  c.timeTickGap = 14, c.valueTickGap = 6;
  c.maxTimeTicks = 4;
  c.valueText = PowerText;
  c.timeCaption.clear();
  c.valueCaption.clear();
  return c;
}

void AddLines(LineChart& c, const std::vector<PlaySample>& samples) {
  LineChart::Line money{"money", kMoneyLine, {}}, income{"income / sec", kIncomeLine, {}};
  // Both lines take their points from the same samples, so they share their times; without samples
  // each line is empty.
  for (const PlaySample& s : samples) {
    money.points.emplace_back(s.time, s.money);
    income.points.emplace_back(s.time, s.income);
  }
  c.lines = {std::move(money), std::move(income)};
}

}  // namespace

const UiActionTable<StatisticsWindow>& StatisticsWindow::UiActions() {
  static const UiActionTable<StatisticsWindow> table = {
      {"OpenStatistics", &StatisticsWindow::OpenStatistics},
      {"CloseStatistics", &StatisticsWindow::CloseStatistics},
      {"ShowStatisticsPage", &StatisticsWindow::ShowStatisticsPage, UiValue::Required},
      {"ChangeCourseScope", &StatisticsWindow::ChangeCourseScope},
  };
  return table;
}

void StatisticsWindow::Load(FieldReader& f) {
  f.OptionalRef("statisticsWindow", statisticsWindow);
  f.OptionalRef("soundSystem", soundSystem);
  f.OptionalRef("courseScope", courseScope);
  f.OptionalRef("recentChart", recentChart);
  f.OptionalRef("historyChart", historyChart);
  // A list may be absent and then stays empty, but one that is present must have the exact length,
  // because Refresh and ShowStatisticsPage go by position.
  auto List = [&f](std::string_view name, std::vector<ObjectHandle>& out, size_t count) {
    if (!f.Has(name)) return;
    f.Refs(name, out);
    if (out.size() != count) f.Fail(name, "expected " + std::to_string(count) + " labels");
  };
  List("pages", pages, 3);
  List("tabs", tabs, 3);
  List("runFigures", runFigures, kRowCount);
  List("allTimeFigures", allTimeFigures, kRowCount);
  // One label per course, then the total in the last place, at index kLevelCount.
  List("courseDropped", courseDropped, kLevelCount + 1);
  List("courseScored", courseScored, kLevelCount + 1);
  List("courseEarned", courseEarned, kLevelCount + 1);
  List("damageRun", damageRun, kWeaponCount + 1);
  List("damageAllTime", damageAllTime, kWeaponCount + 1);
}

// Looked up once. When nothing is found the pointer stays null and the window still opens, with
// its labels and charts left untouched.
void StatisticsWindow::Created() { statistics_ = GetEngine().Find<PlayStatistics>(); }

std::string StatisticsWindow::DurationText(double seconds) {
  // Negative and non-finite times count as 0, and fractions are dropped.
  auto s = int64_t(std::max(0.0, std::floor(std::isfinite(seconds) ? seconds : 0)));
  auto Two = [](int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  if (s < 60) return std::to_string(s) + " s";
  if (s < 3600) return std::to_string(s / 60) + " min";
  // Minutes are padded to two digits: 11100 s gives 3 h and 300 s over, so "3 h 05 min".
  if (s < 86400) return std::to_string(s / 3600) + " h " + Two(s % 3600 / 60) + " min";
  return std::to_string(s / 86400) + " d " + std::to_string(s % 86400 / 3600) + " h";
}

std::vector<std::string> StatisticsWindow::RowTexts(const PlayTally& t, bool allTime) {
  // Sized by kRowCount and filled by Row index, so a new Row needs its text here and one more
  // label in both overview lists.
  std::vector<std::string> rows(kRowCount);
  rows[Earned] = Money(t.Earned());
  rows[BallMoney] = Money(t.BallMoney());
  rows[OfflineMoney] = Money(t.offlineMoney);
  rows[Refunds] = Money(t.refundMoney);
  rows[Dropped] = Count(double(t.Dropped()));
  rows[Scored] = Count(double(t.Scored()));
  rows[BestIncome] = Money(t.bestIncome);
  rows[TimePlayed] = DurationText(t.secondsPlayed);
  // A run ends at its reset: its resets and points are all time's.
  rows[Resets] = allTime ? Count(double(t.resets)) : "-";
  rows[Points] = allTime ? Count(t.pointsEarned) : "-";
  rows[LargestOffline] = Money(t.largestOffline);
  return rows;
}

void StatisticsWindow::Click() {
  if (auto* sound = ComponentAt<SoundSystem>(GetScene(), soundSystem)) sound->PlayClick();
}

void StatisticsWindow::OpenStatistics() {
  Click();
  // Settings is sought on this same object and may be absent.
  if (auto* settings = Object().GetComponent<Settings>(); settings && settings->GetSettingsStatus())
    settings->CloseSettings();
  ShowStatisticsPage(0);  // before it shows: one click for the opening
  if (GameObject* w = GetScene().Get(statisticsWindow)) w->SetActive(true);
  // No real sample count equals this value, so the Refresh below draws the charts even if no
  // sample has come since the last opening.
  chartedRecent_ = chartedHistory_ = size_t(-1);
  Refresh();
  // Ends a loop left from an earlier opening; otherwise opening twice would leave two loops
  // refreshing side by side.
  StopAllRoutines();
  RefreshLoop();
}

void StatisticsWindow::RefreshLoop() {
  StartRoutine(kRefreshSeconds, [this] {
    // Also ends the loop when something other than CloseStatistics hid the window; the next
    // opening starts a new one.
    if (!GetStatisticsStatus()) return;
    Refresh();
    RefreshLoop();
  });
}

void StatisticsWindow::CloseStatistics() {
  Click();
  StopAllRoutines();
  if (GameObject* w = GetScene().Get(statisticsWindow)) w->SetActive(false);
}

bool StatisticsWindow::GetStatisticsStatus() const {
  GameObject* w = GetScene().Get(statisticsWindow);
  return w && w->ActiveInHierarchy();
}

void StatisticsWindow::ShowStatisticsPage(int32_t page) {
  // The page number comes from the button's data, so one outside the list is ignored and the
  // current page stays.
  if (page < 0 || page >= int32_t(pages.size())) return;
  // OpenStatistics calls this while the window is still hidden and has already clicked; only a tab
  // tapped in the open window clicks here.
  if (GetStatisticsStatus()) Click();
  for (size_t i = 0; i < pages.size(); ++i)
    if (GameObject* p = GetScene().Get(pages[i])) p->SetActive(int32_t(i) == page);
  for (size_t i = 0; i < tabs.size(); ++i)
    if (auto* b = ComponentAt<Button>(GetScene(), tabs[i])) b->SetEnabled(int32_t(i) != page);
}

void StatisticsWindow::ChangeCourseScope() {
  Click();
  courseAllTime_ = !courseAllTime_;
  // Shows the new scope at once instead of at the loop's next turn.
  Refresh();
}

void StatisticsWindow::Refresh() {
  // This check covers DrawCharts too, which uses the pointer without testing it.
  if (!statistics_) return;
  const Scene& scene = GetScene();
  const PlayStatistics& s = *statistics_;
  std::vector<std::string> run = RowTexts(s.run, false), all = RowTexts(s.allTime, true);
  // Bounded by both sizes, since a list left out of the scene is empty.
  for (size_t i = 0; i < runFigures.size() && i < run.size(); ++i) SetLabelText(scene, runFigures[i], run[i]);
  for (size_t i = 0; i < allTimeFigures.size() && i < all.size(); ++i) SetLabelText(scene, allTimeFigures[i], all[i]);
  const PlayTally& courses = courseAllTime_ ? s.allTime : s.run;
  // Fills the course labels by index and puts the total after them; each part is skipped when its
  // label is missing.
  auto Course = [&](const std::vector<ObjectHandle>& labels, auto figure, std::string total) {
    for (size_t i = 0; i < labels.size() && i < size_t(kLevelCount); ++i) SetLabelText(scene, labels[i], figure(i));
    if (labels.size() > size_t(kLevelCount)) SetLabelText(scene, labels[kLevelCount], std::move(total));
  };
  Course(courseDropped, [&](size_t i) { return Count(double(courses.dropped[i])); }, Count(double(courses.Dropped())));
  Course(courseScored, [&](size_t i) { return Count(double(courses.scored[i])); }, Count(double(courses.Scored())));
  Course(courseEarned, [&](size_t i) { return Money(courses.ballMoney[i]); }, Money(courses.BallMoney()));
  if (auto* b = ComponentAt<Button>(scene, courseScope)) b->caption = std::string(courseAllTime_ ? kAllScope : kRunScope);
  auto Damage = [&](const std::vector<ObjectHandle>& labels, const PlayTally& t) {
    double total = 0;
    for (size_t i = 0; i < size_t(kWeaponCount); ++i) {
      // Summed outside the label check, so the total takes in each weapon kind however many labels
      // there are.
      total += t.damage[i];
      if (i < labels.size()) SetLabelText(scene, labels[i], Count(t.damage[i]));
    }
    if (labels.size() > size_t(kWeaponCount)) SetLabelText(scene, labels[kWeaponCount], Count(total));
  };
  Damage(damageRun, s.run);
  Damage(damageAllTime, s.allTime);
  DrawCharts();
}

void StatisticsWindow::DrawCharts() {
  const PlayStatistics& s = *statistics_;
  // The last sample's time is compared as well as the counts: it tells a new sample apart when an
  // old one dropped out and the count stayed the same.
  if (chartedRecent_ == s.recent.size() && chartedHistory_ == s.history.size() &&
      chartedTime_ == (s.recent.empty() ? 0 : s.recent.back().time))
    return;
  chartedRecent_ = s.recent.size();
  chartedHistory_ = s.history.size();
  chartedTime_ = s.recent.empty() ? 0 : s.recent.back().time;
  const double now = s.allTime.secondsPlayed;
  if (auto* view = ComponentAt<ChartView>(GetScene(), recentChart)) {
    LineChart c = Framed();
    AddLines(c, s.recent);
    // Early in play the axis begins before zero: at 600 s played it runs from -3000 to 600, so the
    // lines fill only its right end.
    c.tStart = now - kHour;
    c.tEnd = now;
    // The ticks read back from now: "60 min", "45 min" ... "now".
    c.timeText = [](double fromStart) {
      // Ticks count from the left edge: 2700 s from it is 900 s ago, and the right edge, at 3600,
      // is 0 and reads "now".
      double ago = kHour - fromStart;
      return ago < 30 ? std::string("now") : LineChart::TimeText(ago);
    };
    c.marks = s.resetTimes;
    view->SetChart(std::move(c));
  }
  if (auto* view = ComponentAt<ChartView>(GetScene(), historyChart)) {
    LineChart c = Framed();
    AddLines(c, s.history);
    c.tStart = 0;
    // At least a minute wide, so the axis has a length even when no time has been played.
    c.tEnd = std::max(60.0, now);
    c.marks = s.resetTimes;
    view->SetChart(std::move(c));
  }
}

}  // namespace sf
