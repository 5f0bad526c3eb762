#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/GameFolders.h"
#include "platform/base/NumberFormat.h"

namespace {

void PrintHelp() {
  std::puts(
      "Shrinkfall: an idle game of balls, obstacle courses and weapons that shrink them.\n"
      "\n"
      "usage: shrinkfall [options]\n"
      "       shrinkfall save dump FILE | save check FILE | save pack JSON FILE\n"
      "       shrinkfall course-report [--level N] [--balls K] [--scale S] [--seed N] [--csv]\n"
      "       shrinkfall icon SIZE FILE.png [DATA_DIR]   paint the game's icon\n"
      "\n"
      "options:\n"
      "  --headless           run with no window (needs --seconds)\n"
      "  --seconds T          run T seconds of game time, then quit\n"
      "  --data DIR           folder of scene and tuning files (default: the installed data/)\n"
      "  --save-dir DIR       folder of the save file (default: $XDG_DATA_HOME/shrinkfall)\n"
      "  --seed N             seed of the random source\n"
      "  --screenshot FILE    window game: write the frame to FILE.png when --seconds end\n"
      "  --script FILE        window game: play the timed taps listed in FILE\n"
      "  --arm LEVEL:WEAPON   give a level a weapon kind at start (ids 0-17)\n"
      "  --place LEVEL:WEAPON fill a level's spots with weapons of a kind\n"
      "  --no-ads             run as a device without a connection: videos fail\n"
      "  --ad-seconds N       length of the rewarded video in seconds (default 5)\n"
      "  --debug-tools        show the debug panel (money +30T, delete the save and quit)\n"
      "  --money AMOUNT       start with this much money (a number, 0 or more)\n"
      "  --dump FILE          write the whole scene as JSON to FILE when --seconds end\n"
      "  --help               show this text\n"
      "\n"
      "window: F11 or Alt+Enter toggles fullscreen; the mouse's left button is one finger;\n"
      "        Esc closes the top window (or opens the settings); M turns the music on or off.\n"
      "\n"
      "A --script file lists one step a line, times in seconds from the start:\n"
      "  0.5 tap 270 480             tap a screen point (design units, 540 x 960)\n"
      "  1.0 tap UISystem/Menu/Buy   tap the centre of a named object\n"
      "  2.0 drag 100 800 400 800 0.3  drag from one point to another in 0.3 s\n"
      "  2.5 key Escape              press a key the game handles (Escape or M)\n"
      "  3.0 screenshot shot.png     write the frame\n"
      "  3.5 print HUD/Money         write the text a named label shows to stdout\n"
      "  3.6 dump scene.json         write the whole scene as JSON (see the README)\n"
      "  4.0 quit                    (# starts a comment)");
}

/// `shrinkfall icon SIZE FILE.png [DATA_DIR]`: the installed desktop icons.
int RunIcon(const std::vector<std::string>& args) {
  if (args.size() < 3 || args.size() > 4) {
    std::fputs("usage: shrinkfall icon SIZE FILE.png [DATA_DIR]\n", stderr);
    return 2;
  }
  char* end = nullptr;
  long size = std::strtol(args[1].c_str(), &end, 10);
  std::string error;
  sf::PixelImage icon;
  if (*end || args[1].empty()) error = "SIZE is a whole number of pixels, not '" + args[1] + "'";
  else icon = sf::GameIcon(args.size() == 4 ? std::filesystem::path(args[3]) : sf::DefaultDataFolder(), int(size), &error);
  if (icon.width == 0 || !icon.WritePng(args[2], &error)) {
    std::fprintf(stderr, "shrinkfall icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

bool NeedValue(int& i, int argc, char** argv, std::string& out) {
  if (i + 1 >= argc) {
    std::fprintf(stderr, "shrinkfall: %s needs a value (see --help)\n", argv[i]);
    return false;
  }
  out = argv[++i];
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  // Numbers in data files are read by the JSON parser, which ignores the locale;
  // only the texts the player sees follow the device's format.
  sf::NumberFormat::SetCurrent(sf::NumberFormat::FromLocale());
  std::setlocale(LC_NUMERIC, "C");

  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "save")
    return sf::RunSaveTool(std::vector<std::string>(args.begin() + 1, args.end()));
  if (!args.empty() && args[0] == "course-report")
    return sf::RunCourseReport(std::vector<std::string>(args.begin() + 1, args.end()));
  if (!args.empty() && args[0] == "icon") return RunIcon(args);

  sf::GameOptions o;
  o.dataDir = sf::DefaultDataFolder().string();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i], v;
    if (a == "--help" || a == "-h") {
      PrintHelp();
      return 0;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--seconds") {
      if (!NeedValue(i, argc, argv, v)) return 2;
      char* end = nullptr;
      o.seconds = std::strtod(v.c_str(), &end);
      if (*end || o.seconds < 0) {
        std::fprintf(stderr, "shrinkfall: --seconds takes a number of seconds, not '%s'\n", v.c_str());
        return 2;
      }
    } else if (a == "--data") {
      if (!NeedValue(i, argc, argv, o.dataDir)) return 2;
    } else if (a == "--save-dir") {
      if (!NeedValue(i, argc, argv, o.saveDir)) return 2;
    } else if (a == "--seed") {
      if (!NeedValue(i, argc, argv, v)) return 2;
      char* end = nullptr;
      o.seed = std::strtoull(v.c_str(), &end, 10);
      if (*end || v.empty()) {
        std::fprintf(stderr, "shrinkfall: --seed takes a whole number, not '%s'\n", v.c_str());
        return 2;
      }
      o.seedGiven = true;
    } else if (a == "--screenshot") {
      if (!NeedValue(i, argc, argv, o.screenshot)) return 2;
    } else if (a == "--script") {
      if (!NeedValue(i, argc, argv, o.script)) return 2;
    } else if (a == "--no-ads") {
      o.noAds = true;
    } else if (a == "--ad-seconds") {
      if (!NeedValue(i, argc, argv, v)) return 2;
      char* end = nullptr;
      o.adSeconds = std::strtod(v.c_str(), &end);
      if (v.empty() || *end || !(o.adSeconds > 0 && o.adSeconds <= 3600)) {
        std::fprintf(stderr, "shrinkfall: --ad-seconds takes a number of seconds above 0 and at most 3600, not '%s'\n",
                     v.c_str());
        return 2;
      }
    } else if (a == "--debug-tools") {
      o.extra.push_back(a);
    } else if (a == "--dump") {
      if (!NeedValue(i, argc, argv, o.dump)) return 2;
    } else if (a == "--arm" || a == "--place" || a == "--money") {
      if (!NeedValue(i, argc, argv, v)) return 2;
      o.extra.push_back(a);
      o.extra.push_back(v);
    } else {
      std::fprintf(stderr, "shrinkfall: unknown option '%s' (see --help)\n", a.c_str());
      return 2;
    }
  }
  if (o.headless) {
    if (o.seconds < 0) {
      std::fprintf(stderr, "shrinkfall: --headless needs --seconds T\n");
      return 2;
    }
    return sf::RunHeadless(o);
  }
  return sf::RunWindow(o);
}
