// `cmake --install` into a scratch prefix: the game, its data, the menu entry and the
// icons land where a Linux desktop looks, and the installed game starts from there,
// finds its data without --data and keeps its save in the XDG data folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

int Shell(const std::string& command) { return std::system(command.c_str()); }

TEST(Install, TheInstalledGameStartsFromItsPrefixWithItsOwnDataAndSavesUnderXdg) {
  if (!fs::exists(SHRINKFALL_BINARY)) GTEST_SKIP() << "no game program";
  fs::path root = fs::temp_directory_path() / ("shrinkfall-install-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::path prefix = root / "prefix", xdg = root / "xdg", log = root / "log.txt";
  fs::create_directories(root);
  ASSERT_EQ(Shell("cmake --install '" + std::string(SHRINKFALL_BUILD_DIR) + "' --prefix '" + prefix.string() + "' >'" +
                log.string() + "' 2>&1"), 0) << Slurp(log);

  fs::path game = prefix / "bin/shrinkfall", data = prefix / "share/shrinkfall/data";
  EXPECT_TRUE(fs::exists(game));
  EXPECT_TRUE(fs::exists(data / "scene.json"));
  EXPECT_TRUE(fs::exists(data / "ui/Settings.json"));
  std::string entry = Slurp(prefix / "share/applications/shrinkfall.desktop");
  for (const char* line : {"[Desktop Entry]", "Type=Application", "Exec=shrinkfall", "Icon=shrinkfall", "Categories=Game;"})
    EXPECT_NE(entry.find(line), std::string::npos) << line;
  for (const char* size : {"48x48", "128x128", "256x256"}) {
    fs::path png = prefix / "share/icons/hicolor" / size / "apps/shrinkfall.png";
    ASSERT_TRUE(fs::exists(png)) << png;
    EXPECT_EQ(Slurp(png).substr(1, 3), "PNG");
  }

  // From another folder, with no --data: the installed data.
  std::string env = "cd / && XDG_DATA_HOME='" + xdg.string() + "' ASAN_OPTIONS=detect_leaks=0 ";
  EXPECT_EQ(Shell(env + "'" + game.string() + "' --headless --seconds 1 >'" + log.string() + "' 2>&1"), 0) << Slurp(log);
  EXPECT_NE(Slurp(log).find("ran 1.00 s"), std::string::npos) << Slurp(log);

  // The window game under the offscreen driver: the music switch is turned off and
  // the save it writes goes to $XDG_DATA_HOME/shrinkfall.
  fs::path script = root / "script.txt";
  std::ofstream(script) << "0.2 tap Tutorial/TutorialMenu/Card/Decline\n"
                           "0.5 tap SettingsButton\n"
                           "0.8 tap Settings/Window/SettingsMenu/Main/Music/MusicButton\n"
                           "1.2 quit\n";
  EXPECT_EQ(Shell(env + "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + game.string() + "' --script '" +
                script.string() + "' >'" + log.string() + "' 2>&1"), 0) << Slurp(log);
  EXPECT_TRUE(fs::exists(xdg / "shrinkfall/data.save")) << Slurp(log);

  // The installed data is the data it reads: broken there, the game says where.
  std::ofstream(data / "scene.json") << "{";
  EXPECT_NE(Shell(env + "'" + game.string() + "' --headless --seconds 1 >'" + log.string() + "' 2>&1"), 0);
  EXPECT_NE(Slurp(log).find((data / "scene.json").string()), std::string::npos) << Slurp(log);
  fs::remove_all(root);
}

}  // namespace
