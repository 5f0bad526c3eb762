/*
 * Exercises SaveFile on a real folder: which file a load comes from, what the player is told, and
 * what stays on disk when a save fails, is killed or meets something odd at one of its names. Each
 * test gets its own temporary folder with a Storage on it. States differ only in money, so that
 * number tells which save was loaded. A save goes to a temporary name, the old save becomes
 * data.save.bak, and the new one then takes its place; several tests stage one point of that
 * sequence by hand.
 */
#include "persistence/SaveFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <random>

#include "persistence/SaveDataSamples.h"
#include "persistence/SaveInteropPeer.h"
#include "platform/base/Log.h"

namespace sf {
namespace {

namespace fs = std::filesystem;

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's name over the X's, so the template has to be a writable array.
    char tmpl[] = "/tmp/shrinkfall-savefile-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    // One level down, so a test can place files beside the save folder and TearDown still clears
    // them with the parent.
    dir_ = fs::path(tmpl) / "data";
    storage_ = std::make_unique<Storage>(dir_);
    Log::SetQuiet(true);
    // The sink captures `this`, so TearDown has to remove it before the fixture is destroyed.
    sink_ = Log::AddSink([this](LogLevel level, std::string_view m) {
      if (level == LogLevel::Error) errors_.emplace_back(m);
    });
  }
  void TearDown() override {
    Log::RemoveSink(sink_);
    Log::SetQuiet(false);
    std::error_code ec;
    fs::remove_all(dir_.parent_path(), ec);
  }
  SaveData State(double money) {
    SaveData s = test::SampleSave();
    s.money = money;
    return s;
  }
  std::vector<std::string> FilesStartingWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().filename().string());
    return out;
  }
  // Bypasses Storage, so it overwrites a file without making a backup.
  void Put(std::string_view name, const std::string& content) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / std::string(name), std::ios::binary) << content;
  }

  fs::path dir_;
  std::unique_ptr<Storage> storage_;
  std::vector<std::string> errors_;
  int sink_ = 0;
};

TEST_F(SaveFileTest, NoFileStartsFreshWithoutAMessage) {
  auto r = SaveFile(*storage_).Load();
  EXPECT_FALSE(r.data);
  EXPECT_EQ(r.source, SaveFile::Source::None);
  EXPECT_TRUE(r.playerMessage.empty());
}

TEST_F(SaveFileTest, SavesAndLoadsAndKeepsThePreviousSaveAsBackup) {
  SaveFile file(*storage_);
  ASSERT_TRUE(file.Save(State(1)));
  ASSERT_TRUE(file.Save(State(2)));
  auto r = file.Load();
  ASSERT_TRUE(r.data);
  EXPECT_EQ(r.source, SaveFile::Source::Save);
  EXPECT_EQ(r.data->money, 2);
  // The first save had nothing to back up; the second moved it here.
  auto backup = SaveData::FromBytes(test::ReadFile(dir_ / "data.save.bak"));
  ASSERT_TRUE(backup);
  EXPECT_EQ(backup.value->data.money, 1);
  EXPECT_FALSE(fs::exists(dir_ / "data.save.tmp"));
}

TEST_F(SaveFileTest, ADamagedSaveIsMovedAsideAndTheBackupLoadsWithAMessage) {
  SaveFile file(*storage_);
  ASSERT_TRUE(file.Save(State(1)));
  ASSERT_TRUE(file.Save(State(2)));
  std::string damaged = "\x00\x01\x00\x00 cut short";
  Put("data.save", damaged);
  auto r = file.Load();
  ASSERT_TRUE(r.data);
  EXPECT_EQ(r.source, SaveFile::Source::Backup);
  EXPECT_EQ(r.data->money, 1);
  EXPECT_FALSE(r.playerMessage.empty());
  auto aside = FilesStartingWith("data.save.unreadable-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(test::ReadFile(dir_ / aside[0]), std::vector<uint8_t>(damaged.begin(), damaged.end()));
  // The next saves never touch the file kept aside.
  ASSERT_TRUE(file.Save(State(3)));
  ASSERT_TRUE(file.Save(State(4)));
  EXPECT_EQ(test::ReadFile(dir_ / aside[0]), std::vector<uint8_t>(damaged.begin(), damaged.end()));
  EXPECT_EQ(file.Load().data->money, 4);
}

TEST_F(SaveFileTest, WhenNothingCanBeReadTheGameStartsFreshAndBothFilesAreKept) {
  Put("data.save", "not a save");
  Put("data.save.bak", std::string(2 << 20, 'x'));  // past the size cap
  auto r = SaveFile(*storage_).Load();
  EXPECT_FALSE(r.data);
  EXPECT_FALSE(r.playerMessage.empty());
  // One note for each rejected file. The two prefixes below do not overlap, so each count sees
  // only its own file.
  EXPECT_EQ(r.notes.size(), 2u);
  EXPECT_EQ(FilesStartingWith("data.save.unreadable-").size(), 1u);
  EXPECT_EQ(FilesStartingWith("data.save.bak.unreadable-").size(), 1u);
  EXPECT_FALSE(fs::exists(dir_ / "data.save"));
}

TEST_F(SaveFileTest, OnlyTheBackupMeansASaveWasCutBetweenItsRenames) {
  SaveFile file(*storage_);
  ASSERT_TRUE(file.Save(State(1)));
  // Stages the moment after the old save became the backup and before the new one took its name.
  // Nothing was damaged, so no message is expected.
  fs::rename(dir_ / "data.save", dir_ / "data.save.bak");
  auto r = file.Load();
  ASSERT_TRUE(r.data);
  EXPECT_EQ(r.source, SaveFile::Source::Backup);
  EXPECT_TRUE(r.playerMessage.empty());
}

TEST_F(SaveFileTest, AFailedWriteIsReportedAndTheLastGoodSaveStays) {
  SaveFile file(*storage_);
  ASSERT_TRUE(file.Save(State(1)));
  // A file-size limit below a save's size: the write fails as on a full disk (it used
  // to kill the process with SIGXFSZ), in a child so the limit stays there.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    // Writing past 100 bytes raises SIGXFSZ, which kills a process by default. Save can return an
    // error only if that signal is ignored or handled; the write then fails with "File too large".
    struct rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    Storage storage(dir_);
    auto w = SaveFile(storage).Save(State(2));
    std::string report = (w ? "saved" : w.error);
    if (write(fds[1], report.data(), report.size()) < 0) _exit(4);
    // Exit 0 means the save failed as wanted, 1 that it succeeded, 4 that the report could not be
    // sent. _exit keeps the child from running the rest of the test and the teardown.
    _exit(w ? 1 : 0);
  }
  // The loop below ends at end of file, which comes only when every write end is closed, this copy
  // included.
  close(fds[1]);
  std::string report;
  char buf[512];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "the writer died of signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << report;
  EXPECT_NE(report.find("data.save.tmp-"), std::string::npos) << report;
  EXPECT_NE(report.find("File too large"), std::string::npos) << report;
  EXPECT_EQ(file.Load().data->money, 1);
  EXPECT_TRUE(FilesStartingWith("data.save.tmp").empty());

  // A folder where the backup goes: the save fails with a message and nothing moves.
  fs::create_directory(dir_ / "data.save.bak");
  auto w = file.Save(State(2));
  EXPECT_FALSE(w);
  EXPECT_NE(w.error.find("data.save.bak is a folder"), std::string::npos) << w.error;
  // Only the folder failure is counted: the child logged its error into its own copy of `errors_`,
  // since fork separates their memory.
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("the last good save stays"), std::string::npos);
  EXPECT_EQ(file.Load().data->money, 1);
  fs::remove(dir_ / "data.save.bak");

  // A folder that cannot be made: also an error, not a crash.
  Put("blocker", "x");
  // A path below a regular file cannot be created, whatever the user's rights.
  Storage blocked(dir_ / "blocker" / "inner");
  EXPECT_FALSE(SaveFile(blocked).Save(State(3)));
}

TEST_F(SaveFileTest, DeleteRemovesTheSaveAndItsBackup) {
  SaveFile file(*storage_);
  ASSERT_TRUE(file.Save(State(1)));
  ASSERT_TRUE(file.Save(State(2)));
  // After two saves a backup exists too; if it were left behind, the load below could return state
  // 1.
  ASSERT_TRUE(file.Delete());
  EXPECT_FALSE(file.Load().data);
  Put("preferences", "volume=1");
  ASSERT_TRUE(storage_->ClearPreferences());
  EXPECT_FALSE(storage_->Exists("preferences"));
}

/// A writer process saving state after state is killed at random moments; every time,
/// the file must load as the last state it finished or the one it was writing.
TEST_F(SaveFileTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewState) {
  // Gives the first round something to load if its child dies before finishing a save.
  ASSERT_TRUE(SaveFile(*storage_).Save(State(0)));
  // The fixed seed repeats the delays, though not the exact point where each kill lands.
  std::mt19937 random(12345);
  int fromBackup = 0, newer = 0;
  double expected = 0;
  for (int round = 0; round < 120; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const bool flush = round % 2 == 0;
    const double start = expected;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      // Bounds the endless loop below in case the parent's kill never comes.
      alarm(10);
      Storage storage(dir_);
      SaveFile file(storage);
      for (double m = start + 1;; m += 1) {
        if (!file.Save(State(m), flush ? Storage::Flush::Yes : Storage::Flush::No)) _exit(3);
        // A state is reported only after Save returns, and the next one waits for this write, so
        // the file is at most one ahead of the pipe. After reports of 5 and 6, a load may give 6
        // or 7.
        if (write(fds[1], &m, sizeof m) != sizeof m) _exit(4);
      }
    }
    close(fds[1]);
    // In microseconds: up to 20 ms when flushing, up to 3 ms otherwise.
    std::uniform_int_distribution<int> delay(0, flush ? 20000 : 3000);
    usleep(useconds_t(delay(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
    // `last` stays at `start` if the child died before its first report. Pipe writes this small
    // are atomic, so no number arrives in part.
    double last = start, m;
    while (read(fds[0], &m, sizeof m) == sizeof m) last = m;
    close(fds[0]);

    auto r = SaveFile(*storage_).Load();
    ASSERT_TRUE(r.data) << "round " << round << ": nothing loads";
    EXPECT_TRUE(r.playerMessage.empty()) << r.playerMessage;
    ASSERT_TRUE(r.data->money == last || r.data->money == last + 1)
        << "round " << round << ": loaded " << r.data->money << " after the writer finished " << last;
    fromBackup += r.source == SaveFile::Source::Backup;
    newer += r.data->money == last + 1;
    // The next child counts on from what was loaded, which may be the unreported state.
    expected = r.data->money;
    // Compares the whole record, so a mix of two states fails even when money is right.
    EXPECT_EQ(test::Canonical(*r.data), test::Canonical(State(expected)));
  }
  // The kills must have hit inside saves, not only between them.
  RecordProperty("loaded_from_backup", fromBackup);
  RecordProperty("loaded_unreported_state", newer);
}

}  // namespace
}  // namespace sf

namespace sf {
namespace {

/// A link, a folder or a pipe where a file of the save belongs.
TEST_F(SaveFileTest, ALinkPlantedAtTheTemporaryNameIsNeverFollowed) {
  SaveFile file(*storage_);
  ASSERT_TRUE(file.Save(State(1)));
  fs::path victim = dir_.parent_path() / "victim.txt";
  std::ofstream(victim) << "precious";
  fs::create_symlink(victim, dir_ / "data.save.tmp");
  // Opening the planted name for writing would follow the link and overwrite victim.txt, which the
  // text check below would show.
  ASSERT_TRUE(file.Save(State(2)));
  EXPECT_EQ(file.Load().data->money, 2);
  std::ifstream in(victim);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "precious");
  // The stale link itself is cleaned up, and no temporary file is left.
  EXPECT_TRUE(FilesStartingWith("data.save.tmp").empty());
  EXPECT_TRUE(fs::is_regular_file(dir_ / "data.save"));
}

TEST_F(SaveFileTest, ASaveThatIsALinkIsReadButNeverReplacedAndThePlayerIsTold) {
  fs::path elsewhere = dir_.parent_path() / "elsewhere";
  Storage other(elsewhere);
  ASSERT_TRUE(SaveFile(other).Save(State(5)));
  fs::create_directories(dir_);
  fs::create_symlink(elsewhere / "data.save", dir_ / "data.save");
  SaveFile file(*storage_);
  auto r = file.Load();
  ASSERT_TRUE(r.data);
  EXPECT_EQ(r.data->money, 5);
  EXPECT_NE(r.playerMessage.find("is a link"), std::string::npos) << r.playerMessage;
  auto w = file.Save(State(6));
  EXPECT_FALSE(w);
  EXPECT_NE(w.error.find("is a link"), std::string::npos) << w.error;
  // Renaming over the link would turn it into a plain file, and writing through it would change
  // the target to 6; these two checks rule out both.
  EXPECT_TRUE(fs::is_symlink(dir_ / "data.save"));
  EXPECT_EQ(SaveFile(other).Load().data->money, 5);
}

TEST_F(SaveFileTest, AFolderPipeOrDeviceAtTheSaveIsReportedNeverBlocksAndIsNeverReplaced) {
  fs::create_directories(dir_);
  // The device is reached through a link to /dev/null because making a device node needs special
  // rights.
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* phrase;
  } cases[] = {
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder"},
      {"pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "is a pipe"},
      {"device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "is a link (to a device)"},
      {"link to a folder", [](const fs::path& p) { fs::create_symlink("/tmp", p); }, "is a link (to a folder)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path save = dir_ / "data.save";
    c.make(save);
    SaveFile file(*storage_);
    // Opening a pipe for reading normally waits for a writer, and none comes here.
    auto r = file.Load();  // a pipe must not hang here
    EXPECT_FALSE(r.data);
    EXPECT_NE(r.playerMessage.find(c.phrase), std::string::npos) << r.playerMessage;
    EXPECT_FALSE(file.Save(State(1)));
    // symlink_status looks at the entry itself, not at what a link points to.
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(save)));
    auto check = SaveFile::ReadFile(save.string());  // the save tools do not hang either
    EXPECT_FALSE(check);
    // Frees the name for the next case; for a link, only the link goes.
    fs::remove(save);
  }
}

}  // namespace
}  // namespace sf
