/*
 * Reads the command line of course-report into a CourseReport::Options, runs the report and prints
 * its rows to stdout as a table or as CSV. The option parser checks each value on its own and
 * stops at the first bad one with a message and the usage text on stderr. Exit status 2 means bad
 * arguments, 1 that the game data could not be loaded and 0 success or help.
 */
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/Commands.h"
#include "app/OptionValues.h"
#include "app/CourseReport.h"
#include "core/Catalogue.h"
#include "platform/scene/FieldReader.h"

namespace sf {

namespace {

constexpr const char* kUsage =
    "usage: shrinkfall course-report [--level N]... [--balls K] [--scale S]... [--seed N]\n"
    "                                [--interval T] [--csv] [--data DIR]\n"
    "Drops K balls (default 200) of scale S (default 1) on each chosen level (default all),\n"
    "headless, and prints the shares of low and high finishes, fails and timeouts, the\n"
    "mean time to a finish and the mean payout multiplier per ball (low 1, high 1.5,\n"
    "timeout 0.2, fail 0). --interval sets the seconds between drops on a level (default\n"
    "ballSpawnTime of the tuning record).\n";

// Limits every numeric option except --seed to 0 to 1e15; each option then narrows this to its own
// range.
bool ParseNumber(const std::string& text, double& out) { return ParseDecimal(text, 0, 1e15, out); }

// Returns false whatever the message, so a parser branch can report and give up in one return
// statement.
bool Fail(const std::string& message) {
  std::fprintf(stderr, "shrinkfall course-report: %s\n%s", message.c_str(), kUsage);
  return false;
}

bool ParseOptions(const std::vector<std::string>& args, CourseReport::Options& o, bool& csv) {
  bool scaleGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--csv") {
      csv = true;
      continue;
    }
    if (a != "--level" && a != "--balls" && a != "--scale" && a != "--seed" && a != "--interval" && a != "--data")
      return Fail("unknown option '" + a + "'");
    if (i + 1 >= args.size()) return Fail(a + " needs a value");
    // Takes the next argument as the value whatever it looks like: after --data, "--csv" is a
    // folder name and not the flag.
    const std::string& v = args[++i];
    double x = 0;
    uint64_t seed = 0;
    if (a == "--data") {
      o.dataDir = v;
    } else if (a == "--seed") {
      // The seed is read as a 64-bit integer and not through ParseNumber, because a double cannot
      // hold every whole number above 2^53.
      if (!ParseWhole(v, 0, UINT64_MAX, seed)) return Fail("--seed takes a whole number, not '" + v + "'");
      o.seed = seed;
    } else if (!ParseNumber(v, x)) {
      return Fail(a + " takes a number written in decimal, not '" + v + "'");
    } else if (a == "--level") {
      // The fraction test comes before the cast, which would otherwise turn 3.5 into level 3.
      if (x != std::floor(x) || x < 0 || x >= kLevelCount) return Fail("--level takes a level id from 0 to 17");
      o.levels.push_back(int(x));
    } else if (a == "--balls") {
      if (x != std::floor(x) || x < 1 || x > 1e6) return Fail("--balls takes a whole number from 1 on");
      o.balls = int(x);
    } else if (a == "--scale") {
      if (!(x > 0 && x <= 4)) return Fail("--scale takes a ball size above 0 (1 is full size)");
      // The options start out holding scale 1, so the first --scale drops that default and later
      // ones add to the list: "--scale 0.5 --scale 2" runs 0.5 and 2.
      if (!scaleGiven) o.scales.clear();
      scaleGiven = true;
      o.scales.push_back(float(x));
    } else if (a == "--interval") {
      // Zero is refused, so an interval below 0 can only be the default that selects the tuning
      // record's own pace.
      if (!(x > 0 && x <= 3600)) return Fail("--interval takes seconds above 0, an hour at most");
      o.interval = float(x);
    }
  }
  return true;
}

}  // namespace

int RunCourseReport(const std::vector<std::string>& args) {
  // Help is looked for among all arguments before any is parsed, so it is printed even when
  // another option is wrong.
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
  CourseReport::Options options;
  options.dataDir = SHRINKFALL_DATA_DIR;
  bool csv = false;
  if (!ParseOptions(args, options, csv)) return 2;
  try {
    std::vector<CourseReport::Row> rows = CourseReport(options).Run();
    if (csv) CourseReport::PrintCsv(rows, stdout);
    else CourseReport::PrintTable(rows, stdout);
  } catch (const LoadError& e) {
    std::fprintf(stderr, "shrinkfall course-report: cannot load the game data: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace sf
