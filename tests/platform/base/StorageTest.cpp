#include "platform/base/Storage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace sf {
namespace {

namespace fs = std::filesystem;

TEST(Storage, TheDefaultFolderFollowsXdgDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/some/where", 1);
  EXPECT_EQ(Storage::DefaultFolder(), fs::path("/some/where/shrinkfall"));
  setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored, as the XDG rules say
  EXPECT_EQ(Storage::DefaultFolder().filename(), "shrinkfall");
  EXPECT_NE(Storage::DefaultFolder().string().find(".local/share"), std::string::npos);
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}

TEST(Storage, ReadsWithACapAndMovesFilesAsideWithoutReplacingAny) {
  char tmpl[] = "/tmp/shrinkfall-storage-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  Storage s(fs::path(tmpl) / "sub");
  std::vector<uint8_t> ten(10, 7);
  ASSERT_TRUE(s.Write("f", ten));
  EXPECT_EQ(s.Read("f", 10).bytes, ten);
  auto big = s.Read("f", 9);
  EXPECT_FALSE(big.status);
  EXPECT_TRUE(big.bytes.empty());
  EXPECT_FALSE(s.Read("absent", 10).status);

  std::string first, second;
  ASSERT_TRUE(s.MoveAside("f", "bad", first));
  ASSERT_TRUE(s.Write("f", std::vector<uint8_t>(3, 1)));
  ASSERT_TRUE(s.MoveAside("f", "bad", second));  // same second: a new name
  EXPECT_NE(first, second);
  EXPECT_EQ(s.Read(first, 100).bytes, ten);
  EXPECT_EQ(s.Read(second, 100).bytes.size(), 3u);
  EXPECT_FALSE(s.Exists("f"));
  fs::remove_all(tmpl);
}

// Temporary files a killed writer left are cleared by the next write once they are a
// minute old; a younger one may belong to a writer still at work and stays. Folders
// of such a name are never touched.
TEST(Storage, TheNextDurableWriteClearsStaleTemporaryFilesOnly) {
  char tmpl[] = "/tmp/shrinkfall-storage-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  fs::path dir = tmpl;
  Storage s(dir);
  std::vector<uint8_t> bytes(10, 1);
  for (const char* name : {"f.tmp-AAAAAA", "f.tmp-BBBBBB", "f.tmp-CCCCCCb"}) std::ofstream(dir / name) << "x";
  fs::create_directory(dir / "f.tmp-DDDDDD");
  auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  fs::last_write_time(dir / "f.tmp-AAAAAA", old);
  fs::last_write_time(dir / "f.tmp-CCCCCCb", old);
  fs::last_write_time(dir / "f.tmp-DDDDDD", old);
  ASSERT_TRUE(s.WriteDurable("f", bytes, "f.bak"));
  EXPECT_FALSE(fs::exists(dir / "f.tmp-AAAAAA"));
  EXPECT_FALSE(fs::exists(dir / "f.tmp-CCCCCCb"));
  EXPECT_TRUE(fs::exists(dir / "f.tmp-BBBBBB"));
  EXPECT_TRUE(fs::is_directory(dir / "f.tmp-DDDDDD"));
  // The write itself leaves nothing but the file (and, the second time, its backup).
  ASSERT_TRUE(s.WriteDurable("f", bytes, "f.bak"));
  size_t files = 0;
  for (auto& e : fs::directory_iterator(dir)) files += e.path().filename().string().rfind("f.tmp-", 0) != 0;
  EXPECT_EQ(files, 2u);
  EXPECT_TRUE(fs::is_regular_file(dir / "f.bak"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace sf
