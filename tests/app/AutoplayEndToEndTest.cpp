// The window game played by the greedy player through taps (--autoplay greedy), under
// SDL's offscreen driver: every purchase is a tap on a spot, a kind or a menu's buy
// button, and it keeps pace with the headless simulator, which buys through the shops'
// operations directly. A simulator that plays a different game (once: two drop chains
// on the first level) or a tap that misses its button parts the two at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameSimulation.h"
#include "app/PlayerPolicy.h"

namespace {

namespace fs = std::filesystem;

constexpr double kSeconds = 90;

TEST(AutoplayEndToEnd, TappedPurchasesKeepPaceWithTheSimulator) {
  if (!fs::exists(SHRINKFALL_BINARY)) GTEST_SKIP() << "no window build";
  fs::path dir = fs::temp_directory_path() / ("shrinkfall-autoplay-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(SHRINKFALL_BINARY) +
                    "' --data '" + std::string(SHRINKFALL_DATA_DIR) + "' --save-dir '" + (dir / "save").string() +
                    "' --seed 11 --seconds " + std::to_string(int(kSeconds)) + " --autoplay greedy 2>'" + (dir / "stderr.txt").string() + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> out(popen(cmd.c_str(), "r"), pclose);
  ASSERT_TRUE(out);
  std::string printed;
  char line[512];
  while (std::fgets(line, sizeof line, out.get())) printed += line;
  int status = pclose(out.release());
  std::ifstream errors(dir / "stderr.txt");
  std::string stderrText((std::istreambuf_iterator<char>(errors)), {});
  if (stderrText.find("this build has no window") != std::string::npos) GTEST_SKIP() << "built without SDL";
  ASSERT_EQ(status, 0) << stderrText;

  double money = -1;
  int purchases = -1, refused = -1;
  for (size_t at = 0; at < printed.size();) {
    size_t end = printed.find('\n', at);
    std::string l = printed.substr(at, end - at);
    double at_s = 0, m = 0;
    int p = 0;
    if (std::sscanf(l.c_str(), "autoplay at %lf s: money %lf, purchases %d", &at_s, &m, &p) == 3 && at_s == kSeconds) {
      money = m;
      purchases = p;
    }
    std::sscanf(l.c_str(), "autoplay: %d tapped purchases refused", &refused);
    at = end == std::string::npos ? printed.size() : end + 1;
  }
  ASSERT_GE(purchases, 0) << printed;
  EXPECT_EQ(refused, 0) << "a tap sequence bought nothing:\n" << printed;
  EXPECT_GE(money, 0) << printed;

  sf::GameSimulation::Options o;
  o.dataDir = SHRINKFALL_DATA_DIR;
  o.saveDir = dir / "simulated";
  o.seed = 11;
  o.hours = kSeconds / 3600;
  fs::create_directories(o.saveDir);
  sf::GameSimulation::Result r = sf::GameSimulation(o, *sf::PlayerPolicy::FromName("greedy")).Run();
  // The balls fall a little differently frame by frame than step by step, so a purchase
  // may come a decision earlier or later; a tap that misses loses more than one.
  EXPECT_NEAR(purchases, r.purchases, 1) << printed;
  EXPECT_GE(purchases, 4) << "the kind, a level track and a weapon at once, and more within 90 s\n" << printed;
  fs::remove_all(dir);
}

}  // namespace
