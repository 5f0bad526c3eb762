// Start-up as the game does it: from the save in the folder, or fresh when there is
// none or none that can be read.
#include <gtest/gtest.h>

#include <fstream>

#include "persistence/SavedWorld.h"
#include "platform/base/Log.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;

/// A save of a game in progress, stamped `stamp`.
SaveData Saved(const std::string& stamp) {
  SaveData s;
  s.money = 4321.5;
  s.prestigeValueBoost = 100;
  s.weaponCost = 7.5;
  s.weaponBoughtCount = 1;
  s.weaponLevel[0] = 0;
  s.weaponAssignments[0] = true;
  s.curDateTime = stamp;
  s.curIncome = 0.02;
  s.levelDroppedCounts[0] = 12;
  s.levelIncomeCounts[0] = 40;
  s.weaponDamages[0] = 900;
  s.musicStatus = true;
  s.effectsStatus = false;
  return s;
}

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override { Log::SetQuiet(false); }
  TempFolder folder;
  TestClock clock;
};

TEST_F(StartUp, WithNoSaveItIsAFreshGameWithTheStartMoneyAndTheTutorialQuestion) {
  SavedWorld w(folder.path, clock);
  EXPECT_EQ(w.money().GetMoneyAmount(), 10);
  // The fixture's tutorial has no question window: a fresh start shows the first level
  // with its weapon selection, as answering the question would.
  EXPECT_TRUE(w.engine().GetScene().FindPath("Windows/Selection")->ActiveInHierarchy());
  EXPECT_FALSE(w.offline().GetOfflineMenuStatus());
  EXPECT_TRUE(w.saves().LoadMessage().empty());
}

TEST_F(StartUp, FromASaveEveryOwnerGetsItsValuesAndTheViewStartsOnLevelZero) {
  SaveData s = Saved(clock.StampAgo(30));
  s.weaponLevel[1] = 1;  // the second level armed too: the view still opens on level 0
  WriteSave(folder.path, s);
  SavedWorld w(folder.path, clock);
  EXPECT_EQ(w.money().GetMoneyAmount(), 4321.5);
  EXPECT_FALSE(w.Get<Tutorial>("UISystem").IsAsking());
  EXPECT_EQ(w.Get<LevelSystem>("LevelSystem").GetCurrentLevel(), 0);
  EXPECT_EQ(w.weapons().saveLevelWeapons()[1], 1);
  EXPECT_EQ(w.weapons().GetBoughtCount(), 1);
  EXPECT_EQ(w.Get<BallSystem>("BallSystem").GetDroppedCounts()[0], 12);
  EXPECT_EQ(w.Get<WeaponUpgrades>("UISystem").GetDamage()[0], 900);
  EXPECT_TRUE(w.Get<Settings>("UISystem").GetMusicStatus());
  EXPECT_FALSE(w.Get<Settings>("UISystem").GetEffectsStatus());
}

TEST_F(StartUp, TheIncomeBoostRunsDownWhileTheGameIsClosed) {
  struct Case {
    double awaySeconds;
    double boostLeft;
    const char* what;
  } cases[] = {{200, 400, "loaded 200 s later"},
               {700, 0, "loaded 700 s later: run out"},
               {-300, 600, "a clock set back counts as no time away, never as more boost"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder f;
    SaveData s = Saved(clock.StampAgo(c.awaySeconds));
    s.adTime = 600;
    WriteSave(f.path, s);
    SavedWorld w(f.path, clock);
    EXPECT_NEAR(w.adDouble().GetAdTime(), c.boostLeft, 1e-3);
    if (c.awaySeconds < 0) {
      EXPECT_FALSE(w.offline().GetOfflineMenuStatus()) << "nothing is paid";
    }
  }
}

TEST_F(StartUp, AStampThatCannotBeReadPaysNothingAndResumesTheBoostAsSaved) {
  SaveData s = Saved("the 14th of May");
  s.curIncome = 1000;
  s.adTime = 600;
  WriteSave(folder.path, s);
  SavedWorld w(folder.path, clock);
  EXPECT_EQ(w.adDouble().GetAdTime(), 600);
  EXPECT_EQ(w.offline().offlineRevenue, 0);
  EXPECT_FALSE(w.offline().GetOfflineMenuStatus());
  EXPECT_EQ(w.money().GetMoneyAmount(), 4321.5) << "the rest of the save still counts";
}

TEST_F(StartUp, AnUnreadableSaveStartsFreshKeepsTheFileAsideAndSaysWhere) {
  fs::create_directories(folder.path);
  std::ofstream(folder.path / "data.save") << "not a save";
  SavedWorld w(folder.path, clock);
  EXPECT_EQ(w.money().GetMoneyAmount(), 10);
  EXPECT_TRUE(w.engine().GetScene().FindPath("Windows/Selection")->ActiveInHierarchy());
  EXPECT_NE(w.saves().LoadMessage().find(folder.path.string()), std::string::npos) << w.saves().LoadMessage();
  int aside = 0;
  for (auto& e : fs::directory_iterator(folder.path))
    if (e.path().filename().string().starts_with("data.save.unreadable")) ++aside;
  EXPECT_EQ(aside, 1);
  w.Wait(1.5);
  Storage storage(folder.path);
  EXPECT_TRUE(SaveFile(storage).Load().data) << "the next save writes a good file again";
}

TEST_F(StartUp, ARoundTripGivesBackEveryMemberOfTheRecord) {
  SaveData before;
  {
    SavedWorld w(folder.path, clock);
    w.engine().RunSteps(1);
    w.Get<PrestigeSystem>("UISystem").SetPrestigeValues(3, 5, 1, 100.05, 2500);
    w.Get<PrestigeUpgrades>("UISystem").SetUpgrade2(1);
    w.Get<LevelUpgrades>("UISystem").upgrade1Levels[0] = 2;
    w.Get<WeaponUpgrades>("UISystem").upgrade3Levels[0] = 1;
    w.Get<Settings>("UISystem").SetVolume(false, true);
    w.adDouble().SetAdTime(120);
    w.money().AddMoney(500, true);
    w.weapons().AssignWeaponTo(0, 0);
    w.engine().RunSeconds(4.5);
    w.autoSave().SaveOnQuit();
    before = w.Record();
  }
  SavedWorld again(folder.path, clock);
  SaveData after = again.Record();
  // The ten-second money buffer is not part of the game kept: it was paid out as
  // offline income, and a new run earns its own.
  EXPECT_GT(before.curIncome, 0.02);
  after.curIncome = before.curIncome;
  EXPECT_EQ(after, before);
  EXPECT_EQ(before.prestigeUpgrade2Level, 1);
  EXPECT_EQ(before.weaponLevel[0], 0);
  EXPECT_GT(before.levelDroppedCounts[0], 0);
}

}  // namespace
}  // namespace sf::test
