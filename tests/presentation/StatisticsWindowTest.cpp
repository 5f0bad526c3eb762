// The statistics window in the shipped game: S, its HUD button and the settings open it
// one window at a time; its figures follow the counts and the notation.
#include <gtest/gtest.h>

#include "SettingsGame.h"

#include <filesystem>
#include <fstream>
#include "core/MoneySystem.h"
#include "core/PlayStatistics.h"
#include "platform/render/TextLabel.h"
#include "progression/PrestigeSystem.h"
#include "progression/UpgradeSystem.h"
#include "presentation/NotationSetting.h"
#include "presentation/StatisticsWindow.h"

namespace sf {
namespace {

using test::SettingsGame;

// Opens the statistics window by key, HUD button and settings, and checks that S leaves it shut
// while another window is open, that its labels follow PlayStatistics and the chosen notation, and
// that a damaged statistics file is reported and replaced. The last test needs no game and checks
// the duration text alone.
constexpr const char* kWindow = "Statistics/Window";
constexpr const char* kOverview = "Statistics/Window/StatisticsMenu/Overview/";

TEST(StatisticsWindowGame, OpensOneWindowAtATime) {
  SettingsGame g(SettingsGame::NewSaveDir("statistics-keys"));
  g.Decline();
  g.Key("S");
  EXPECT_TRUE(g.Shown(kWindow));
  g.Key("S");
  EXPECT_FALSE(g.Shown(kWindow));
  g.Key("S");
  g.Key("Escape");
  EXPECT_FALSE(g.Shown(kWindow)) << "Escape closes it";
  EXPECT_FALSE(g.settings().GetSettingsStatus()) << "and only it";

  // With another window open S does nothing.
  auto& menus = g.Get<UpgradeSystem>("UISystem");
  // Without this U opens nothing on a fresh course, which has no weapon kind yet.
  menus.AllowOpening(true);
  g.Key("U");
  ASSERT_TRUE(menus.CheckOpened());
  g.Key("S");
  EXPECT_FALSE(g.Shown(kWindow));
  g.Key("U");
  g.Get<PrestigeSystem>("UISystem").PressPrestige();
  g.Key("S");
  EXPECT_FALSE(g.Shown(kWindow));
  g.Key("Escape");

  // From the settings: the settings close, the statistics show.
  g.settings().OpenSettings();
  g.TapControl("Settings/Window/SettingsMenu/Main/Statistics");
  EXPECT_TRUE(g.Shown(kWindow));
  EXPECT_FALSE(g.settings().GetSettingsStatus());
  g.Key("Escape");
  g.TapControl("StatisticsButton");
  EXPECT_TRUE(g.Shown(kWindow)) << "the HUD's button";
}

TEST(StatisticsWindowGame, ShowsTheCountsInTheNotationOfTheMoment) {
  SettingsGame g(SettingsGame::NewSaveDir("statistics-figures"));
  g.Decline();
  auto& stats = *g.engine().Find<PlayStatistics>();
  stats.BallScored(2, 5.6e16);
  stats.OfflinePaid(1234);
  g.Key("S");
  EXPECT_EQ(g.Get<TextLabel>(std::string(kOverview) + "Row1/All").text, "$56000.00T");
  EXPECT_EQ(g.Get<TextLabel>(std::string(kOverview) + "Row2/Run").text, "$1.23K");
  EXPECT_EQ(g.Get<TextLabel>(std::string(kOverview) + "Row5/All").text, "1");
  // 5.6e16 + 1234 is 56000.000000001234 T, so at two decimals the sum reads the same as the balls
  // alone.
  EXPECT_EQ(g.Get<TextLabel>(std::string(kOverview) + "Row0/Run").text, "$56000.00T") << "the balls and the offline sum";
  g.TapControl("Statistics/Window/StatisticsMenu/CoursesTab");
  EXPECT_EQ(g.Get<TextLabel>("Statistics/Window/StatisticsMenu/Courses/Row2/Earned").text, "$56000.00T");
  g.Get<NotationSetting>("UISystem").Choose(Notation::Scientific);
  g.Wait(1.1);  // the open window rewrites its figures every second
  EXPECT_EQ(g.Get<TextLabel>("Statistics/Window/StatisticsMenu/Courses/Row2/Earned").text, "$5.60e16");
  EXPECT_EQ(g.Get<TextLabel>("Statistics/Window/StatisticsMenu/Courses/Row18/Earned").text, "$5.60e16");
  // Put back because the notation is read through a free function, outside any one game, and other
  // tests expect Standard amounts.
  g.Get<NotationSetting>("UISystem").Choose(Notation::Standard);
}

TEST(StatisticsWindowGame, AnUnreadableFileIsSaidOnScreenAndTheGamePlaysOnWithFreshFigures) {
  auto dir = SettingsGame::NewSaveDir("statistics-damaged");
  std::filesystem::create_directories(dir);
  // Cut off inside an array, and 1e999 is beyond a double. It must be on disk before the game is
  // built, since the notice is expected right after start-up.
  std::ofstream(dir / "statistics.json") << "{\"version\": 1, \"run\": {\"ballMoney\": [1e999";
  SettingsGame g(dir);
  EXPECT_TRUE(g.Shown("SaveStatus/Notice"));
  std::string shown;
  // Joined with spaces so the phrase is found even where it breaks between two labels.
  for (int i = 0; i < 3; ++i) shown += g.Get<TextLabel>("SaveStatus/Notice/Line" + std::to_string(i)).text + " ";
  EXPECT_NE(shown.find("statistics could not be read"), std::string::npos) << shown;
  EXPECT_EQ(*g.engine().Find<PlayStatistics>(), PlayStatistics{});
  g.Decline();
  g.Wait(2);
  g.Quit();
  EXPECT_TRUE(std::filesystem::exists(dir / "statistics.json")) << "fresh statistics are written again";
  int aside = 0;
  // The fresh statistics.json is shorter than this prefix and does not match, so only damaged
  // files set aside are counted.
  for (const auto& e : std::filesystem::directory_iterator(dir))
    aside += e.path().filename().string().starts_with("statistics.json.unreadable");
  EXPECT_EQ(aside, 1);
}

TEST(StatisticsWindow, DurationsReadAsAPlayerCountsThem) {
  // Parts are cut, not rounded: 59.9 gives 59 s and 3599 gives 59 min. Minutes beside hours take
  // two digits, so 18420 reads 5 h 07 min; with days they are dropped, so 187205 reads 2 d 4 h. A
  // negative time counts as zero.
  const std::pair<double, const char*> cases[] = {
      {0, "0 s"},       {59.9, "59 s"}, {60, "1 min"}, {3599, "59 min"}, {3600, "1 h 00 min"},
      {3600 * 5 + 7 * 60, "5 h 07 min"}, {86400 * 2 + 3600 * 4 + 5, "2 d 4 h"}, {-5, "0 s"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(StatisticsWindow::DurationText(seconds), text) << seconds;
}

}  // namespace
}  // namespace sf
