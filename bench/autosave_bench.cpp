// The once-a-second save of a game in progress (the shipped scene, three armed levels
// after 60 s of play), timed whole: gathering the record from its ten owners,
// serializing it and writing it, without and with the flushes to disk. Then the main
// loop's share alone (the writer thread takes the disk work), and the worst frame of a
// minute of window-game frames while the durable saves run behind them.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "ads/AdDouble.h"
#include "app/GameSession.h"
#include "core/BallScoring.h"
#include "core/BallSystem.h"
#include "core/MoneySystem.h"
#include "persistence/SaveGameSystem.h"
#include "platform/scene/GameObject.h"
#include "presentation/Settings.h"
#include "progression/LevelUpgrades.h"
#include "progression/PrestigeSystem.h"
#include "progression/PrestigeUpgrades.h"
#include "progression/WeaponSystem.h"
#include "progression/WeaponUpgrades.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class T>
T& Find(sf::Scene& scene, const char* name) {
  return *scene.Find(name)->GetComponent<T>();
}

struct Owners {
  sf::Scene& s;
  void Save(sf::SaveGameSystem& system) {
    system.SaveGame(Find<sf::MoneySystem>(s, "MoneySystem"), Find<sf::PrestigeSystem>(s, "UISystem"),
                    Find<sf::PrestigeUpgrades>(s, "UISystem"), Find<sf::WeaponSystem>(s, "WeaponSystem"),
                    Find<sf::BallSystem>(s, "BallSystem"), Find<sf::BallScoring>(s, "MoneySystem"),
                    Find<sf::LevelUpgrades>(s, "UISystem"), Find<sf::WeaponUpgrades>(s, "UISystem"),
                    Find<sf::Settings>(s, "UISystem"), Find<sf::AdDouble>(s, "UISystem"));
  }
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  char tmpl[] = "/tmp/shrinkfall-autosave-bench-XXXXXX";
  std::filesystem::path dir = mkdtemp(tmpl);
  sf::GameSession::Config config;
  config.dataDir = SHRINKFALL_DATA_DIR;
  config.saveDir = dir / "game";
  config.seed = 7;
  config.keepProgress = true;
  sf::GameSession session(config);
  sf::Engine& engine = session.GetEngine();
  sf::Scene& scene = engine.GetScene();
  scene.StartPending();
  auto& weapons = Find<sf::WeaponSystem>(scene, "WeaponSystem");
  for (int level = 0; level < 3; ++level) weapons.AssignWeaponTo(level, level);
  engine.RunSeconds(60);
  Owners owners{scene};

  sf::Storage storage(dir / "bench");
  for (auto flush : {sf::Storage::Flush::No, sf::Storage::Flush::Yes}) {
    sf::SaveGameSystem system(storage, sf::SaveClock(sf::LocalClock{}, sf::DateTimeFormat::FromLocale()), flush);
    std::vector<double> whole, mainLoop;
    for (int i = 0; i < 300; ++i) {
      auto t0 = Clock::now();
      owners.Save(system);
      auto t1 = Clock::now();
      system.Finish();
      auto t2 = Clock::now();
      mainLoop.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      whole.push_back(std::chrono::duration<double, std::micro>(t2 - t0).count());
    }
    const char* name = flush == sf::Storage::Flush::Yes ? "autosave_durable_us" : "autosave_us";
    std::printf("RESULT %s %.1f us\n", name, Median(whole));
    std::printf("RESULT %s_max %.1f us\n", name, *std::max_element(whole.begin(), whole.end()));
    if (flush == sf::Storage::Flush::Yes) {
      std::printf("RESULT autosave_main_loop_us %.1f us\n", Median(mainLoop));
      std::printf("RESULT autosave_main_loop_max_us %.1f us\n", *std::max_element(mainLoop.begin(), mainLoop.end()));
    }
  }

  // A minute of 60 Hz frames with the game's own durable once-a-second saves.
  std::vector<double> frames;
  for (int i = 0; i < 3600; ++i) {
    auto t0 = Clock::now();
    engine.Frame(1.0f / 60.0f);
    frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  session.SaveOnQuit();
  std::printf("RESULT frame_with_autosave_median_ms %.3f ms\n", Median(frames));
  std::printf("RESULT frame_with_autosave_max_ms %.3f ms (budget 16.7)\n", *std::max_element(frames.begin(), frames.end()));
  std::filesystem::remove_all(dir);
  return 0;
}
