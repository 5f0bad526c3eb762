// How fast the scripted player plays: a greedy run of the shipped game from a new
// game through its first hour of game time (SF_SIMULATE_SECONDS overrides the span),
// physics, components and the player's decisions every 5 s included.
//
// Prints RESULT simulate_speed (game seconds per wall second) and simulate_seconds
// (the game seconds the figure covers).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameSimulation.h"

int main() {
  using namespace sf;
  double seconds = 3600;
  if (const char* s = std::getenv("SF_SIMULATE_SECONDS")) seconds = std::max(10.0, std::atof(s));
  std::string pattern = (std::filesystem::temp_directory_path() / "shrinkfall-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  GameSimulation::Options o;
  o.dataDir = SHRINKFALL_DATA_DIR;
  o.saveDir = pattern;
  o.seed = 1;
  o.hours = seconds / 3600;
  GameSimulation::Result r = GameSimulation(o, *PlayerPolicy::FromName("greedy")).Run();
  std::error_code err;
  std::filesystem::remove_all(pattern, err);
  std::printf("greedy, seed 1: %.0f game seconds in %.2f wall seconds, %d purchases\n", r.gameSeconds, r.wallSeconds,
              r.purchases);
  std::printf("RESULT simulate_speed %.1f game_s_per_wall_s\n", r.wallSeconds > 0 ? r.gameSeconds / r.wallSeconds : 0);
  std::printf("RESULT simulate_seconds %.0f s\n", r.gameSeconds);
  return 0;
}
