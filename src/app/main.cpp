#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "platform/base/NumberFormat.h"

namespace {

void PrintHelp() {
  std::puts(
      "Shrinkfall: an idle game of balls, obstacle courses and weapons that shrink them.\n"
      "\n"
      "usage: shrinkfall [options]\n"
      "       shrinkfall save dump FILE | save check FILE | save pack JSON FILE\n"
      "       shrinkfall course-report [--level N] [--balls K] [--scale S] [--seed N] [--csv]\n"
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
      "  --help               show this text\n"
      "\n"
      "window: F11 or Alt+Enter toggles fullscreen; the mouse's left button is one finger.\n"
      "\n"
      "A --script file lists one step a line, times in seconds from the start:\n"
      "  0.5 tap 270 480             tap a screen point (design units, 540 x 960)\n"
      "  1.0 tap UISystem/Menu/Buy   tap the centre of a named object\n"
      "  2.0 drag 100 800 400 800 0.3  drag from one point to another in 0.3 s\n"
      "  3.0 screenshot shot.png     write the frame\n"
      "  3.5 print HUD/Money         write the text a named label shows to stdout\n"
      "  4.0 quit                    (# starts a comment)");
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

  sf::GameOptions o;
  o.dataDir = SHRINKFALL_DATA_DIR;
  int status = sf::ParseGameOptions(args, o);
  if (status == sf::kShowHelp) {
    PrintHelp();
    return 0;
  }
  if (status != sf::kRun) return status;
  if (o.headless) return sf::RunHeadless(o);
  return sf::RunWindow(o);
}
