// Runs scripts/check-layers on a small tree of its own: one file that includes a
// header of the floor right above its own must fail the check, on every game floor,
// and includes that point down must pass.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// The game floors, lowest first, as the build stacks them.
const char* const kFloors[] = {"services", "core", "weapons", "progression", "ads", "persistence", "presentation", "app"};

struct CheckRun {
  int status = -1;
  std::string output;
};

class CheckLayersTree : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_ = fs::temp_directory_path() / ("sf-check-layers-" + std::to_string(getpid()));
    fs::remove_all(tree_);
    fs::create_directories(tree_ / "src");
  }
  void TearDown() override { fs::remove_all(tree_); }

  void Write(const std::string& file, const std::string& text) {
    fs::path path = tree_ / file;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  CheckRun Check() {
    fs::path script = fs::path(SHRINKFALL_TEST_DIR) / ".." / "scripts" / "check-layers";
    std::string cmd = "python3 '" + script.string() + "' '" + tree_.string() + "' 2>&1";
    CheckRun run;
    std::unique_ptr<FILE, int (*)(FILE*)> out(popen(cmd.c_str(), "r"), pclose);
    if (!out) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out.get())) run.output += buffer;
    run.status = pclose(out.release());
    return run;
  }

  fs::path tree_;
};

TEST_F(CheckLayersTree, AnIncludeFromTheFloorAboveFailsOnEveryGameFloor) {
  for (size_t i = 0; i + 1 < std::size(kFloors); ++i) {
    SCOPED_TRACE(kFloors[i]);
    fs::remove_all(tree_ / "src");
    std::string lower = kFloors[i], upper = kFloors[i + 1];
    Write("src/" + upper + "/Upper.h", "#pragma once\n");
    Write("src/" + lower + "/Lower.cpp", "#include \"" + upper + "/Upper.h\"\n");
    CheckRun run = Check();
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("src/" + lower + "/Lower.cpp:1"), std::string::npos) << run.output;
  }
}

TEST_F(CheckLayersTree, IncludesOfTheOwnFloorAndEveryLowerOnePass) {
  for (size_t i = 0; i < std::size(kFloors); ++i) {
    std::string text = "#pragma once\n#include \"platform/scene/Component.h\"\n";
    for (size_t j = 0; j <= i; ++j) text += "#include \"" + std::string(kFloors[j]) + "/Other.h\"\n";
    Write("src/" + std::string(kFloors[i]) + "/Header.h", text);
  }
  CheckRun run = Check();
  EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
