// The headless run as a player's machine would go through it: the shipped scene, the
// default tuning, all 18 levels armed, 600 s of game time in one process on one core.
// Runs the game program of this build (and, when SHRINKFALL_BASELINE_GAME names
// another build's program, that one too, in turn with this one, so a busy machine
// slows both alike) and keeps the fastest of a few runs of each.
//
// Prints RESULT headless_speed (game seconds per wall second), headless_cpu_speed (per
// second of processor time, steadier on a shared machine) and, with a baseline, the
// same two for it and the speed-ups (headless_speed_vs_baseline is the wall-time one,
// the figure scripts/bench is judged by when SHRINKFALL_BASELINE_GAME is set).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kRuns = 3;
constexpr double kGameSeconds = 600;

double ChildCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

struct Speed {
  double wall = -1;  // game seconds per wall second
  double cpu = -1;   // game seconds per second of processor time
};

/// One run of `game`, or -1 figures when it fails.
Speed RunOnce(const std::string& game) {
  std::string saveDir = "/tmp/sf-headless-bench-" + std::to_string(getpid());
  std::string cmd = game + " --headless --seconds " + std::to_string(int(kGameSeconds)) +
                    " --seed 7 --save-dir " + saveDir;
  for (int level = 0; level < 18; ++level) cmd += " --arm " + std::to_string(level) + ":" + std::to_string(level);
  cmd += " 2>/dev/null";
  double cpuBefore = ChildCpuSeconds();
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {};
  char line[512];
  double game_s = -1, wall = -1;
  while (std::fgets(line, sizeof line, p)) {
    // "ran 600.00 s of game time in 30000 fixed steps (2.13 s of wall time), ..."
    double g, w;
    unsigned long long steps;
    if (std::sscanf(line, "ran %lf s of game time in %llu fixed steps (%lf s of wall time)", &g, &steps, &w) == 3) {
      game_s = g;
      wall = w;
    }
  }
  pclose(p);
  double cpu = ChildCpuSeconds() - cpuBefore;
  std::error_code ignored;
  std::filesystem::remove_all(saveDir, ignored);
  if (wall <= 0 || cpu <= 0) return {};
  return {game_s / wall, game_s / cpu};
}

}  // namespace

int main() {
  std::string self = SHRINKFALL_GAME;
  const char* baseline = std::getenv("SHRINKFALL_BASELINE_GAME");
  Speed best, bestBaseline;
  auto keep = [](Speed& kept, Speed s) {
    kept.wall = std::max(kept.wall, s.wall);
    kept.cpu = std::max(kept.cpu, s.cpu);
  };
  for (int i = 0; i < kRuns; ++i) {
    keep(best, RunOnce(self));
    if (baseline && *baseline) keep(bestBaseline, RunOnce(baseline));
  }
  if (best.wall <= 0) {
    std::fprintf(stderr, "headless_bench: %s did not run\n", self.c_str());
    return 1;
  }
  std::printf("RESULT headless_speed %.1f x\n", best.wall);
  std::printf("RESULT headless_cpu_speed %.1f x\n", best.cpu);
  if (bestBaseline.wall > 0) {
    std::printf("RESULT headless_baseline_speed %.1f x\n", bestBaseline.wall);
    std::printf("RESULT headless_baseline_cpu_speed %.1f x\n", bestBaseline.cpu);
    std::printf("RESULT headless_speedup %.3f x\n", best.wall / bestBaseline.wall);
    std::printf("RESULT headless_speed_vs_baseline %.3f x\n", best.wall / bestBaseline.wall);
    std::printf("RESULT headless_cpu_speedup %.3f x\n", best.cpu / bestBaseline.cpu);
  }
  return 0;
}
