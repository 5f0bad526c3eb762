// `shrinkfall save export` and `save import` as a player uses them: a game exported from
// one save folder and imported into another plays on there with the same money, points
// and levels; a bad text or a running game changes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "persistence/SaveFile.h"
#include "persistence/SaveTransfer.h"
#include "platform/base/FolderLock.h"
#include "platform/base/Storage.h"

namespace {

namespace fs = std::filesystem;

// Each test seeds save folders under one temporary root directly through SaveFile, runs the real
// program on them as a child process, then judges it by exit code, printed text and the files read
// back. The root is made anew for each test and removed after it, so no test sees another's saves.
class SaveTransferCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(SHRINKFALL_BINARY)) GTEST_SKIP() << "no game program";
    // The process id keeps test processes running at the same time apart; a folder left behind
    // under a reused id is cleared first.
    root = fs::temp_directory_path() / ("save-transfer-cli-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }

  // Output is appended, so Output() returns the text of every run so far in the test. Input comes
  // from /dev/null, so a question meets end of file instead of waiting. Arguments reach the shell
  // as written, which is why paths go through Dir for quoting.
  int Run(const std::string& args) {
    std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 '") + SHRINKFALL_BINARY + "' " + args + " >>'" +
                      (root / "out.txt").string() + "' 2>&1 </dev/null";
    int status = std::system(cmd.c_str());
    // A program killed by a signal gives -1, which matches neither the 0 nor the 1 the tests
    // expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output() {
    std::ifstream in(root / "out.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string Dir(const char* name) { return "'" + (root / name).string() + "'"; }

  /// A game under way whose money no ball changes while it runs (no course has a kind).
  static sf::SaveData Progress() {
    sf::SaveData s;
    s.money = 987654.5;
    s.prestigePointsCurrent = 12;
    s.prestigePointsTotal = 30;
    s.prestigeValueBoost = 130;
    s.prestigeUpgrade1Level = 2;
    s.levelUpgrades1[1] = 4;
    s.weaponUpgrades2[3] = 6;
    s.weaponCost = 5;
    return s;
  }
  fs::path root;
};

TEST_F(SaveTransferCommand, AGameMovedToAnotherFolderPlaysOnWithTheSameProgress) {
  sf::Storage from(root / "a"), to(root / "b");
  ASSERT_TRUE(sf::SaveFile(from).Save(Progress()));
  sf::SaveData other;
  // Marks the target's own save, to be recognised after the unanswered import and again in the
  // copy kept by the real one.
  other.money = 1;
  ASSERT_TRUE(sf::SaveFile(to).Save(other));

  ASSERT_EQ(Run("save export " + Dir("game.txt") + " --save-dir " + Dir("a")), 0) << Output();
  // Without --yes and no answer, nothing changes.
  EXPECT_EQ(Run("save import " + Dir("game.txt") + " --save-dir " + Dir("b")), 1) << Output();
  EXPECT_EQ(sf::SaveFile(to).Load().data->money, 1);
  ASSERT_EQ(Run("save import " + Dir("game.txt") + " --save-dir " + Dir("b") + " --yes"), 0) << Output();
  EXPECT_NE(Output().find("Money: $987.65K"), std::string::npos) << Output();
  // The first course plus one for each of the two levels of prestige upgrade 1.
  EXPECT_NE(Output().find("Courses open: 3"), std::string::npos) << Output();

  ASSERT_EQ(Run("--headless --seconds 3 --save-dir " + Dir("b")), 0) << Output();
  auto played = sf::SaveFile(to).Load();
  ASSERT_TRUE(played.data);
  sf::SaveData want = Progress(), got = *played.data;
  // Exact equality holds because nothing earns during the three seconds.
  EXPECT_EQ(got.money, want.money);
  EXPECT_EQ(got.prestigePointsCurrent, want.prestigePointsCurrent);
  EXPECT_EQ(got.prestigeUpgrade1Level, want.prestigeUpgrade1Level);
  EXPECT_EQ(got.levelUpgrades1, want.levelUpgrades1);
  EXPECT_EQ(got.weaponUpgrades2, want.weaponUpgrades2);
  auto kept = sf::SaveFile::ReadFile((root / "b" / std::string(sf::SaveTransfer::kBeforeImportName)).string());
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept.value->data.money, 1);
}

TEST_F(SaveTransferCommand, RefusesABadTextAndAFolderInUse) {
  sf::Storage from(root / "a"), to(root / "b");
  ASSERT_TRUE(sf::SaveFile(from).Save(Progress()));
  ASSERT_TRUE(sf::SaveFile(to).Save(sf::SaveData{}));
  // Raw bytes, so even a rewrite with equal values would show.
  auto before = to.Read(sf::SaveFile::kFileName, sf::SaveFile::kMaxBytes).bytes;
  ASSERT_EQ(Run("save export " + Dir("game.txt") + " --save-dir " + Dir("a")), 0) << Output();

  std::string text;
  {
    std::ifstream in(root / "game.txt");
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Needs an export longer than 30 characters, since the subtraction is unsigned. The temporary
  // stream closes at the end of the statement, before the program reads the file.
  std::ofstream(root / "short.txt") << text.substr(0, text.size() - 30);
  EXPECT_EQ(Run("save import " + Dir("short.txt") + " --save-dir " + Dir("b") + " --yes"), 1);
  EXPECT_NE(Output().find("refused, nothing changed: the text is cut short"), std::string::npos) << Output();

  std::string error;
  // Stands in for a running game and is held to the end of the test. The text imported next is
  // whole and confirmed, leaving the lock as the reason to refuse.
  auto lock = sf::FolderLock::Acquire(root / "b", error);
  ASSERT_TRUE(lock) << error;
  EXPECT_EQ(Run("save import " + Dir("game.txt") + " --save-dir " + Dir("b") + " --yes"), 1);
  EXPECT_EQ(to.Read(sf::SaveFile::kFileName, sf::SaveFile::kMaxBytes).bytes, before);
  // Neither refused import may leave a backup behind.
  EXPECT_FALSE(to.Exists(sf::SaveTransfer::kBeforeImportName));

  EXPECT_EQ(Run("save export " + Dir("x.txt") + " --save-dir " + Dir("empty")), 1);
  EXPECT_NE(Output().find("nothing exported: there is no save"), std::string::npos) << Output();
}

}  // namespace
