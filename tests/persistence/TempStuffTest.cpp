// The debug tools of the shipped scene: a large sum of money, and deleting the save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/MoneySystem.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveGameSystem.h"
#include "persistence/TempStuff.h"
#include "persistence/StatisticsFile.h"
#include "app/GameSession.h"
#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "progression/PrestigeSystem.h"
#include "progression/ShippedGame.h"

namespace sf {
namespace {

namespace fs = std::filesystem;

// Each test gets a game and save folder through its own `game` member. The helpers work directly
// on that folder, so files can be planted and looked for without going through the save code.
class DebugTools : public ::testing::Test {
 protected:
  test::ShippedGame game;
  TempStuff& tools() { return game.Get<TempStuff>("DebugTools"); }
  void Touch(const std::string& name) {
    // The save folder may not exist yet, and opening the stream would not create it.
    fs::create_directories(game.saveDir());
    std::ofstream(game.saveDir() / name) << "x";
  }
  bool Has(std::string_view name) { return fs::exists(game.saveDir() / std::string(name)); }
};

TEST_F(DebugTools, AreHiddenInTheShippedScene) { EXPECT_FALSE(game.At("DebugTools").ActiveSelf()); }

TEST_F(DebugTools, DoubleMoneyAddsThirtyTrillionToMoneyAndEarningsButNotToTheIncomePerSecond) {
  auto& money = game.Get<MoneySystem>("MoneySystem");
  auto& prestige = game.Get<PrestigeSystem>("UISystem");
  // With 7 already in both totals, the checks below can tell an addition from an overwrite.
  money.AddMoney(7, false);
  prestige.AddTotalEarnings(7);
  double buffer = money.moneyBuffer;
  game.Click("DebugTools/DoubleMoney");
  // Lets the game run one step after the click before the displayed texts are read.
  game.engine().RunSteps(1);
  // Sums of this size are exact: 3e13 is far below 2^53, up to which a double holds every whole
  // number.
  EXPECT_EQ(money.GetMoneyAmount(), game.settings().startMoney + 7 + 3e13);
  EXPECT_EQ(prestige.GetTotalEarnings(), 7 + 3e13);
  // Earnings of 30,000,000,000,007 give a gain of exactly 30,000,000,000, so the odd 7 adds no
  // fraction to it.
  EXPECT_EQ(prestige.GetPrestigeGain(), 3e10);
  EXPECT_EQ(money.moneyBuffer, buffer);
  EXPECT_EQ(game.Text("HUD/MoneyPerSecond"), "$0.00 / sec");
  EXPECT_EQ(game.Text("HUD/Money"), "$30.00T");
  EXPECT_EQ(game.Text("PrestigeBar/PrestigeButton/Gain"), "+30.00B");
}

TEST_F(DebugTools, DeleteSaveStopsTimeDeletesTheSaveItsBackupAndThePreferencesThenQuits) {
  // The content is a single letter, which is enough because deletion is judged only by whether the
  // files exist.
  for (auto name : {SaveFile::kFileName, SaveFile::kBackupName, Storage::kPreferencesName}) Touch(std::string(name));
  Touch("data.save.damaged-20240101-000000");
  game.Click("DebugTools/DeleteSave");
  EXPECT_EQ(game.engine().TimeScale(), 0);
  EXPECT_TRUE(game.engine().QuitRequested());
  EXPECT_FALSE(Has(SaveFile::kFileName));
  EXPECT_FALSE(Has(SaveFile::kBackupName)) << "a deleted save must not come back from its backup";
  EXPECT_FALSE(Has(Storage::kPreferencesName));
  EXPECT_TRUE(Has("data.save.damaged-20240101-000000")) << "files moved aside are the player's to look at";
}

TEST_F(DebugTools, DeleteSaveWithNoSaveQuitsAsWell) {
  // No files were planted here, so the deletion must treat a missing save as success and not as a
  // reason to stay open.
  tools().DeleteSave();
  EXPECT_TRUE(game.engine().QuitRequested());
}

TEST_F(DebugTools, ASaveThatCannotBeDeletedKeepsTheGameRunningAndSaysWhy) {
  // A folder in the save's place cannot be unlinked.
  fs::create_directories(game.saveDir() / SaveFile::kFileName / "inside");
  std::string logged;
  int sink = Log::AddSink([&](LogLevel, std::string_view m) { logged += std::string(m); });
  tools().DeleteSave();
  // The sink writes to the local `logged` by reference and must be gone before that string is.
  Log::RemoveSink(sink);
  EXPECT_NE(logged.find("data.save"), std::string::npos) << logged;
  EXPECT_FALSE(game.engine().QuitRequested()) << "quitting would bring the old save back at the next start";
  // A successful deletion sets the time scale to 0; a failed one must not leave the player in a
  // frozen game.
  EXPECT_EQ(game.engine().TimeScale(), 1);
}

}  // namespace
}  // namespace sf

namespace sf {
namespace {

TEST(DebugToolsOfAGameThatSaves, ADeletedSaveIsNotWrittenAgainByTheQuit) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("shrinkfall-delete-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    GameSession::Config c;
    c.dataDir = SHRINKFALL_DATA_DIR;
    c.saveDir = dir;
    c.keepProgress = true;
    GameSession session(c);
    session.GetEngine().RunSeconds(2.5);  // two saves handed to the writer
    // Waits for the writer, so that the files are on disk before they are looked for and no
    // earlier write is still under way when the deletion starts.
    session.GetEngine().Find<SaveGameSystem>()->Finish();
    // Without these two checks the test would also pass for a game that had never saved anything.
    ASSERT_TRUE(fs::exists(dir / std::string(SaveFile::kFileName)));
    ASSERT_TRUE(fs::exists(dir / std::string(StatisticsFile::kFileName)));
    TempStuff* tools = session.GetEngine().GetScene().FindPath("DebugTools")->GetComponent<TempStuff>();
    tools->DeleteSave();
    session.SaveOnQuit();  // what the window does once the game quits
  }
  // Checked only after the session is destroyed, so a file written during its shutdown would be
  // caught too.
  EXPECT_FALSE(fs::exists(dir / std::string(SaveFile::kFileName)));
  EXPECT_FALSE(fs::exists(dir / std::string(SaveFile::kBackupName)));
  EXPECT_FALSE(fs::exists(dir / std::string(StatisticsFile::kFileName))) << "the next game counts from nothing";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace sf
