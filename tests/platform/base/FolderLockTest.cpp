/*
 * Checks that a folder's lock has one holder at a time, even within one process, and is free again
 * once that holder is destroyed.
 */
#include "platform/base/FolderLock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

namespace sf {
namespace {

TEST(FolderLock, ASecondHolderIsRefusedWithAClearMessageUntilTheFirstLetsGo) {
  char tmpl[] = "/tmp/shrinkfall-lock-XXXXXX";
  // mkdtemp fills in the Xs in place, so tmpl must be a writable array.
  std::filesystem::path dir = std::filesystem::path(mkdtemp(tmpl)) / "save";
  std::string error;
  {
    auto first = FolderLock::Acquire(dir, error);
    ASSERT_TRUE(first) << error;
    auto second = FolderLock::Acquire(dir, error);
    EXPECT_FALSE(second);
    EXPECT_NE(error.find("another copy of the game is running"), std::string::npos) << error;
  }
  EXPECT_TRUE(FolderLock::Acquire(dir, error)) << "released with its holder";
  std::filesystem::remove_all(dir.parent_path());
}

}  // namespace
}  // namespace sf
