/*
 * Entry point of the program: sets the number formats, then chooses what to run from the command
 * line. A first argument of save, course-report, simulate or icon goes to that tool; anything else
 * is parsed as game options and leads to the headless or the window game. Whatever the chosen path
 * returns becomes the exit code. The browser build takes none of these steps and passes its
 * arguments straight to RunWebGame.
 */
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/GameFolders.h"
#include "app/WebGame.h"
#include "platform/base/NumberFormat.h"

namespace {

// The text is one literal, so the defaults and ranges it quotes (5 seconds of video, ids 0-17, 540
// x 960) have to be kept in step with the code by hand. puts adds the final newline, which is why
// the last line has none.
void PrintHelp() {
  std::puts(
      "Shrinkfall: an idle game of balls, obstacle courses and weapons that shrink them.\n"
      "\n"
      "usage: shrinkfall [options]\n"
      "       shrinkfall save dump FILE | save check FILE | save pack JSON FILE\n"
      "       shrinkfall save export FILE [--save-dir DIR]   the save as text, to carry elsewhere\n"
      "       shrinkfall save import FILE [--save-dir DIR] [--yes]   replace the save with that text\n"
      "       shrinkfall course-report [--level N] [--balls K] [--scale S] [--seed N] [--csv]\n"
      "       shrinkfall simulate [--policy NAME] [--hours H] [--seed N] [--csv FILE] [--chart FILE.png]\n"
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
      "  --window WxH         window game: open the window W x H pixels (as in 270x480)\n"
      "  --real-time          window game: pace frames to the clock with no display too\n"
      "  --arm LEVEL:WEAPON   give a level a weapon kind at start (ids 0-17)\n"
      "  --place LEVEL:WEAPON fill a level's spots with weapons of a kind\n"
      "  --no-ads             run as a device without a connection: videos fail\n"
      "  --ad-seconds N       length of the rewarded video in seconds (default 5)\n"
      "  --debug-tools        show the debug panel (money +30T, delete the save and quit)\n"
      "  --money AMOUNT       start with this much money (a number, 0 or more)\n"
      "  --dump FILE          write the whole scene as JSON to FILE when --seconds end\n"
      "  --autoplay NAME      window game: a scripted player (greedy, ...) buys through taps;\n"
      "                       prints its money and purchases every 5 min (needs --seconds)\n"
      "  --decisions FILE     with --autoplay: write every choice (time, money, income) to FILE\n"
      "  --help               show this text\n"
      "\n"
      "window: F11 or Alt+Enter toggles fullscreen; the mouse's left button is one finger;\n"
      "        Esc closes the top window (or opens the settings); M turns the music on or off;\n"
      "        1-9 and 0 show courses 1 to 10, the left and right arrows the course beside;\n"
      "        U and L open the weapon and the level upgrade menu; S shows the statistics.\n"
      "\n"
      "A --script file lists one step a line, times in seconds from the start:\n"
      "  0.5 tap 270 480             tap a screen point (design units, 540 x 960)\n"
      "  1.0 tap UISystem/Menu/Buy   tap the centre of a named object\n"
      "  2.0 drag 100 800 400 800 0.3  drag from one point to another in 0.3 s\n"
      "  2.5 key Escape              press a key the game handles (Escape, M, U, L, S,\n"
      "                              Left, Right or a digit)\n"
      "  3.0 screenshot shot.png     write the frame\n"
      "  3.5 print HUD/Money         write the text a named label shows to stdout\n"
      "  3.6 dump scene.json         write the whole scene as JSON (see the README)\n"
      "  4.0 quit                    (# starts a comment)");
}

/// `shrinkfall icon SIZE FILE.png [DATA_DIR]`: the installed desktop icons.
int RunIcon(const std::vector<std::string>& args) {
  // `args` still begins with the word "icon", so three entries mean SIZE and FILE, and a fourth is
  // DATA_DIR.
  if (args.size() < 3 || args.size() > 4) {
    std::fputs("usage: shrinkfall icon SIZE FILE.png [DATA_DIR]\n", stderr);
    return 2;
  }
  char* end = nullptr;
  long size = std::strtol(args[1].c_str(), &end, 10);
  std::string error;
  sf::PixelImage icon;
  // strtol stops at the first character that is not part of a number: for "64px" `end` points at
  // "p" and SIZE is refused. An empty string leaves `end` at the terminator, just as a good number
  // does, so it needs its own test.
  if (*end || args[1].empty()) error = "SIZE is a whole number of pixels, not '" + args[1] + "'";
  else icon = sf::GameIcon(args.size() == 4 ? std::filesystem::path(args[3]) : sf::DefaultDataFolder(), int(size), &error);
  // A refused SIZE, an icon that could not be painted and a failed write all end here with their
  // message in `error`. Width 0 marks an icon that was not made, and the || then keeps WritePng
  // from being tried.
  if (icon.width == 0 || !icon.WritePng(args[2], &error)) {
    std::fprintf(stderr, "shrinkfall icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
  // In a browser the page is the only way in: no tools, no help text.
  return sf::RunWebGame(std::vector<std::string>(argv + 1, argv + argc));
#endif
  // Takes the device's locale for all categories. This has to come before FromLocale, and the
  // return to "C" after it, because only between the two calls is the device's number format in
  // force.
  std::setlocale(LC_ALL, "");
  // Numbers in data files are read by the JSON parser, which ignores the locale;
  // only the texts the player sees follow the device's format.
  sf::NumberFormat::SetCurrent(sf::NumberFormat::FromLocale());
  // From here on the C library reads and prints numbers with a point: "%.2f" gives 1.50 in reports
  // and logs even where the device would write 1,50.
  std::setlocale(LC_NUMERIC, "C");

  // argv[0], the program's own name, is left out, so args[0] is the first word the user typed.
  std::vector<std::string> args(argv + 1, argv + argc);
  // Tool names count only in first place: `simulate --seed 3` runs the simulator, while `--seed 3
  // simulate` goes to the option parser. The empty check comes first because args[0] does not
  // exist when nothing was typed.
  if (!args.empty() && args[0] == "save")
    return sf::RunSaveTool(std::vector<std::string>(args.begin() + 1, args.end()));
  if (!args.empty() && args[0] == "course-report")
    return sf::RunCourseReport(std::vector<std::string>(args.begin() + 1, args.end()));
  if (!args.empty() && args[0] == "simulate")
    return sf::RunSimulate(std::vector<std::string>(args.begin() + 1, args.end()));
  // Gets the whole list, its own name included, unlike the three tools above, which get only what
  // follows theirs.
  if (!args.empty() && args[0] == "icon") return RunIcon(args);

  sf::GameOptions o;
  // The default goes in before parsing, so that a --data option can replace it.
  o.dataDir = sf::DefaultDataFolder().string();
  int status = sf::ParseGameOptions(args, o);
  // Help that was asked for counts as success. Any other status except kRun is already an exit
  // code and is returned as it stands.
  if (status == sf::kShowHelp) {
    PrintHelp();
    return 0;
  }
  if (status != sf::kRun) return status;
  if (o.headless) return sf::RunHeadless(o);
  return sf::RunWindow(o);
}
