#pragma once
// Runs the window build of the game under SDL's offscreen video driver and dummy audio
// with a tap script, and collects what the script's print steps wrote.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sf::test {

/// The lines a script's print steps wrote, by object path, in the order printed.
using Printed = std::map<std::string, std::vector<std::string>>;

struct GameRun {
  int status = -1;
  Printed printed;
};

/// Writes `script` to `dir`/script.txt and runs the game on it with `options` added;
/// standard error goes to `dir`/stderr.txt.
inline GameRun RunGame(const std::string& script, const std::filesystem::path& dir, const std::string& options = "") {
  std::filesystem::path scriptFile = dir / "script.txt";
  std::ofstream(scriptFile) << script;
  std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(SHRINKFALL_BINARY) + "' --data '" +
                    std::string(SHRINKFALL_DATA_DIR) + "' --save-dir '" + (dir / "save").string() +
                    "' --seed 11 " + options + " --script '" + scriptFile.string() + "' 2>'" +
                    (dir / "stderr.txt").string() + "'";
  GameRun run;
  std::unique_ptr<FILE, int (*)(FILE*)> out(popen(cmd.c_str(), "r"), pclose);
  if (!out) return run;
  char line[512];
  while (std::fgets(line, sizeof line, out.get())) {
    std::string l(line);
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    size_t colon = l.find(": ");
    if (colon != std::string::npos) run.printed[l.substr(0, colon)].push_back(l.substr(colon + 2));
  }
  run.status = pclose(out.release());
  return run;
}

}  // namespace sf::test
