// The once-a-second save, its failures and the quit.
#include <gtest/gtest.h>

#include <fstream>

#include "persistence/SavedWorld.h"
#include "platform/base/Log.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;

// The sink installed in SetUp captures `this` and counts matching error lines, so TearDown has to
// remove it before the fixture and its counter are gone.
class AutoSaveWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    sink_ = Log::AddSink([this](LogLevel level, std::string_view m) {
      if (level == LogLevel::Error && m.starts_with("save: not written")) ++errors;
    });
  }
  void TearDown() override {
    Log::RemoveSink(sink_);
    Log::SetQuiet(false);
  }
  // Opens the folder anew on each call, so a test sees what reached the disk and not what
  // SavedWorld holds in memory. Empty when no save could be loaded.
  std::optional<SaveData> OnDisk() {
    Storage storage(folder.path);
    return SaveFile(storage).Load().data;
  }
  TempFolder folder;
  TestClock clock;
  int errors = 0;

 private:
  int sink_ = 0;
};

TEST_F(AutoSaveWrites, EverySecondOfGameTimeAndNotBefore) {
  SavedWorld w(folder.path, clock);
  w.Wait(0.9);
  EXPECT_FALSE(OnDisk());
  w.money().SetMoney(77);
  // The two waits add up to 1.1 s, just past the one-second mark that 0.9 s had not reached.
  w.Wait(0.2);
  ASSERT_TRUE(OnDisk());
  EXPECT_EQ(OnDisk()->money, 77);
  EXPECT_EQ(OnDisk()->curDateTime, clock.StampAgo(0));
  w.money().SetMoney(78);
  w.Wait(1);
  EXPECT_EQ(OnDisk()->money, 78);
}

TEST_F(AutoSaveWrites, NotWhileGameTimeStandsStill) {
  SavedWorld w(folder.path, clock);
  w.engine().SetTimeScale(0);
  w.Wait(5);
  EXPECT_FALSE(OnDisk());
}

TEST_F(AutoSaveWrites, AQuitSavesTheStateOfThatMoment) {
  SavedWorld w(folder.path, clock);
  w.Wait(1.5);
  // The save at 1 s has already run and the next is half a second away, so 123 can only reach the
  // disk through SaveOnQuit.
  w.money().SetMoney(123);
  w.autoSave().SaveOnQuit();
  EXPECT_EQ(OnDisk()->money, 123);
}

TEST_F(AutoSaveWrites, FailingSavesKeepTheLastGoodFileWarnOnceAndRecover) {
  SavedWorld w(folder.path, clock);
  w.money().SetMoney(50);
  w.Wait(1.1);
  ASSERT_TRUE(OnDisk());
  // Saves can no longer be written (root ignores permissions): a folder stands where
  // the backup of the last good save must go, so no new save can replace it.
  fs::create_directory(folder.path / "data.save.bak");
  // A plain remove deletes an empty folder; the file inside keeps this one in the way.
  std::ofstream(folder.path / "data.save.bak" / "x") << "x";
  w.money().SetMoney(60);
  for (int i = 0; i < 5; ++i) w.Wait(1);
  EXPECT_TRUE(w.autoSave().SavesFailing());
  EXPECT_EQ(errors, 1) << "one log line per run of failures, not one a second";
  EXPECT_EQ(OnDisk()->money, 50) << "the last good save stays";
  fs::remove_all(folder.path / "data.save.bak");
  w.Wait(1);
  w.Wait(1);
  EXPECT_FALSE(w.autoSave().SavesFailing());
  EXPECT_EQ(OnDisk()->money, 60);
}

}  // namespace
}  // namespace sf::test
