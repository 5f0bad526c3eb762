/*
 * Runs the headless simulation command: RunSimulate parses the options, builds the player policy
 * and a temporary save folder, then either measures weapon kinds with KindSurvey or plays one
 * GameSimulation per seed. The collected results go to PrintRun for a single run or PrintSeeds for
 * several, and both report whether a pacing goal was missed. The CSV and chart are written after
 * that report, from the first run. The exit status is 0 for success, 1 for a load or file failure,
 * 2 for a bad command line and 3 for a missed goal under --check.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/GameSimulation.h"
#include "app/KindSurvey.h"
#include "app/OptionValues.h"
#include "app/PacingGoals.h"
#include "app/SimulationChart.h"
#include "platform/scene/FieldReader.h"

namespace sf {

namespace {

// Printed by --help on stdout and by Fail on stderr. The defaults and limits it quotes are set
// separately in RunSimulate, so a change to one needs the other.
constexpr const char* kUsage =
    "usage: shrinkfall simulate [--policy NAME] [--hours H] [--seed N] [--seeds N] [--prestige-factor F]\n"
    "                           [--until first-prestige|all-levels] [--csv FILE] [--chart FILE.png]\n"
    "                           [--data DIR] [--check] [--purchases] [--decisions FILE]\n"
    "       shrinkfall simulate --kinds [--seconds S] [--weapons N] [--seed N] [--data DIR]\n"
    "Plays the game headless with a scripted player and prints its timeline and how it\n"
    "meets the pacing goals. Policies: greedy (buys what adds the most income per dollar,\n"
    "deciding every 5 s), idle (the same, every 10 minutes), weapons-only, levels-only.\n"
    "Each prestiges once a reset would multiply its points by F (default 2; with no\n"
    "points yet, once the gain reaches F). --hours defaults to 1. --check exits with 3\n"
    "when a pacing goal the run reached is missed. --purchases lists every purchase.\n"
    "--seeds N plays N runs, seeds N0 to N0+N-1 from --seed N0, and judges each goal on\n"
    "the median over them, with its range (the CSV and chart are the first run's).\n"
    "--decisions FILE writes every choice the player makes (time, money, income) to FILE.\n"
    "--kinds measures instead what each weapon kind adds on each course per dollar, with\n"
    "N weapons on each course (default 1), in rounds of S game seconds (default 1200).\n";

// Returns the status for a bad command line, so that RunSimulate can stop with "return Fail(...)"
// from the middle of its parsing.
int Fail(const std::string& message) {
  std::fprintf(stderr, "shrinkfall simulate: %s\n%s", message.c_str(), kUsage);
  return 2;
}

// Cuts off the fraction and leaves hours unbounded: 3725.9 becomes 3725, which is 3725 / 3600 = 1
// hour, 62 % 60 = 2 minutes and 3725 % 60 = 5 seconds, "1:02:05".
std::string Clock(double seconds) {
  char text[32];
  int s = int(seconds);
  std::snprintf(text, sizeof text, "%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
  return text;
}

/// A fresh folder for the session's files, removed when the run ends.
struct TemporaryFolder {
  // Empty when the folder could not be made; RunSimulate tests for that, and the destructor then
  // removes nothing.
  std::filesystem::path path;
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "shrinkfall-simulate-XXXXXX").string();
    // mkdtemp overwrites the six X characters in the buffer it is given, so pattern has to be a
    // writable string, and it returns null on failure.
    if (char* made = mkdtemp(pattern.data())) path = made;
  }
  ~TemporaryFolder() {
    // The error_code overload reports a failed removal here instead of throwing a filesystem error
    // out of a destructor. The result is ignored, so leftovers do not change the exit status.
    std::error_code err;
    if (!path.empty()) std::filesystem::remove_all(path, err);
  }
};

// The longest text, "MISSED", has six letters, which is the width of the state column in both goal
// tables.
const char* StateText(PacingGoals::State state) {
  return state == PacingGoals::State::Met ? "met" : state == PacingGoals::State::Missed ? "MISSED" : "open";
}

/// One run: its timeline, its longest waits and its goals. True when a goal is missed.
bool PrintRun(const GameSimulation::Result& r, const std::string& policyName, uint64_t seed) {
  // The speed is game time over wall time: 3600 s played in 2 s prints 1800x. A wall time of 0
  // prints 0x instead of dividing by it.
  std::printf("policy %s, seed %llu, %s of game time in %.1f s of wall time (%.0fx)\n\n", policyName.c_str(),
              static_cast<unsigned long long>(seed), Clock(r.gameSeconds).c_str(), r.wallSeconds,
              r.wallSeconds > 0 ? r.gameSeconds / r.wallSeconds : 0.0);
  std::printf("%-9s  %s\n", "time", "event");
  for (const auto& e : r.timeline) std::printf("%-9s  %s\n", Clock(e.time).c_str(), e.what.c_str());
  std::printf("\nlongest wait with nothing affordable: %.0f s (from %s)\n", r.longestWait,
              Clock(r.longestWaitStart).c_str());
  std::printf("longest stretch without a purchase: %.0f s (from %s)\n", r.longestGap.seconds,
              Clock(r.longestGap.start).c_str());
  std::printf("purchases: %d, prestiges: %d\n", r.purchases, r.prestiges);
  // back() on an empty series is undefined, so a run without samples leaves this line out.
  if (!r.series.empty()) {
    const auto& last = r.series.back();
    std::printf("at the end: money %.6g, income %.4g per second, points %.6g\n", last.money, last.incomePerSecond,
                last.points);
  }
  std::printf("\npacing goals:\n");
  bool missed = false;
  for (const PacingGoals::Verdict& v : PacingGoals::Judge(r)) {
    // Only a Missed verdict counts. A goal shown as "open" does not make the result true.
    missed = missed || v.state == PacingGoals::State::Missed;
    std::printf("  %-6s  %-70s  %s\n", StateText(v.state), v.goal.c_str(), v.measured.c_str());
  }
  return missed;
}

/// The sample at game time `t` (the last one for a run that ended sooner).
const GameSimulation::Sample* SampleAt(const GameSimulation::Result& r, double t) {
  // Takes the first sample that reaches t, so the series has to be in time order. The small margin
  // lets a sample a rounding error short still count: 299.9999995 is accepted for 300.
  for (const auto& s : r.series)
    if (s.time + 1e-6 >= t) return &s;
  return r.series.empty() ? nullptr : &r.series.back();
}

/// Several runs: a line a run, then each goal judged on the median, with its range,
/// and the money and purchases at 5, 10 and 15 minutes that a played game is held to.
/// True when a median misses its goal.
bool PrintSeeds(const std::vector<GameSimulation::Result>& runs, const std::string& policyName, uint64_t firstSeed) {
  // The last seed follows from the number of runs: a first seed of 5 and 3 runs give "seeds 5 to
  // 7". There must be at least one run.
  std::printf("policy %s, seeds %llu to %llu\n\n", policyName.c_str(), static_cast<unsigned long long>(firstSeed),
              static_cast<unsigned long long>(firstSeed + runs.size() - 1));
  std::printf("%-6s  %-9s  %9s  %10s  %s\n", "seed", "played", "purchases", "prestiges", "wall time");
  for (size_t i = 0; i < runs.size(); ++i)
    std::printf("%-6llu  %-9s  %9d  %10d  %.1f s\n", static_cast<unsigned long long>(firstSeed + i),
                Clock(runs[i].gameSeconds).c_str(), runs[i].purchases, runs[i].prestiges, runs[i].wallSeconds);
  std::printf("\n%-8s %-34s %s\n", "at", "money: median (range)", "purchases: median (range)");
  for (double minutes : {5.0, 10.0, 15.0}) {
    std::vector<double> money, bought;
    // SampleAt falls back to a run's last sample, so the time is tested again here. A run that
    // stopped at 540 s yields its 540 s sample for the 10 minute row, and this test keeps it out
    // of that median.
    for (const auto& r : runs)
      if (const GameSimulation::Sample* s = SampleAt(r, minutes * 60); s && s->time + 1e-6 >= minutes * 60) {
        money.push_back(s->money);
        bought.push_back(s->purchases);
      }
    // No run got this far, so the row is left out. Going on would dereference the end iterator
    // that min_element returns for an empty vector.
    if (money.empty()) continue;
    char moneyText[64];
    // Median and range are joined into one text first, so that the row below can pad them as a
    // single column.
    std::snprintf(moneyText, sizeof moneyText, "%.2f (%.2f to %.2f)", PacingGoals::Median(money),
                  *std::min_element(money.begin(), money.end()), *std::max_element(money.begin(), money.end()));
    std::printf("%2.0f min   %-34s %.0f (%.0f to %.0f)\n", minutes, moneyText, PacingGoals::Median(bought),
                *std::min_element(bought.begin(), bought.end()), *std::max_element(bought.begin(), bought.end()));
  }
  std::printf("\npacing goals, judged on the median of %zu runs:\n", runs.size());
  bool missed = false;
  for (const PacingGoals::Summary& s : PacingGoals::Summarise(runs)) {
    missed = missed || s.state == PacingGoals::State::Missed;
    std::string values;
    // The separator goes before each value except the first, giving "a, b, c" in the order
    // Summarise lists the values.
    for (double v : s.values) values += (values.empty() ? "" : ", ") + PacingGoals::Text(v, s.unit);
    std::printf("  %-6s  %-70s  %s (%s to %s; runs: %s)\n", StateText(s.state), s.goal.c_str(),
                PacingGoals::Text(s.median, s.unit).c_str(), PacingGoals::Text(s.lowest, s.unit).c_str(),
                PacingGoals::Text(s.highest, s.unit).c_str(), values.c_str());
  }
  return missed;
}

}  // namespace

int RunSimulate(const std::vector<std::string>& args) {
  GameSimulation::Options o;
  // The default folder, in force until --data replaces it.
  o.dataDir = SHRINKFALL_DATA_DIR;
  std::string policyName = "greedy", csv, chart, decisionsFile;
  double factor = 2, surveySeconds = 1200;
  uint64_t surveyWeapons = 1, seeds = 1;
  bool check = false, kinds = false;
  // Each argument is tried as a help request, then as a flag, then as an option that takes a
  // value. The first bad one ends the command, before any folder is made or game started.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // The chain below yields the variable itself, not its value, so one assignment sets the right
    // flag. A new flag has to be added both to this test and to the chain, whose last case is
    // --purchases.
    if (a == "--check" || a == "--kinds" || a == "--purchases") {
      (a == "--check" ? check : a == "--kinds" ? kinds : o.notePurchases) = true;
      continue;
    }
    // Comes before the test for a value, so a misspelt last option is reported as unknown and not
    // as lacking a value. Keep this list in step with the branches below: a name with no branch
    // would have its value silently dropped.
    if (a != "--policy" && a != "--hours" && a != "--seed" && a != "--csv" && a != "--chart" && a != "--until" &&
        a != "--data" && a != "--prestige-factor" && a != "--seconds" && a != "--weapons" && a != "--seeds" &&
        a != "--decisions")
      return Fail("unknown option '" + a + "'");
    if (i + 1 >= args.size()) return Fail(a + " needs a value");
    const std::string& v = args[++i];
    if (a == "--policy") policyName = v;
    else if (a == "--csv") csv = v;
    else if (a == "--chart") chart = v;
    else if (a == "--data") o.dataDir = v;
    else if (a == "--decisions") decisionsFile = v;
    else if (a == "--hours") {
      // The range given to ParseDecimal starts at 0 itself, so the second test is what turns 0
      // away while 0.5 passes. --prestige-factor leaves out 1 in the same way.
      if (!ParseDecimal(v, 0, 1000, o.hours) || o.hours <= 0) return Fail("--hours takes a number above 0, 1000 at most");
    } else if (a == "--prestige-factor") {
      if (!ParseDecimal(v, 1, 1e6, factor) || factor <= 1) return Fail("--prestige-factor takes a number above 1");
    } else if (a == "--seconds") {
      if (!ParseDecimal(v, 1, 1e6, surveySeconds)) return Fail("--seconds takes a number from 1 to 1000000");
    } else if (a == "--weapons") {
      if (!ParseWhole(v, 1, 10, surveyWeapons)) return Fail("--weapons takes a whole number from 1 to 10");
    } else if (a == "--seeds") {
      if (!ParseWhole(v, 1, 99, seeds)) return Fail("--seeds takes a whole number from 1 to 99");
    } else if (a == "--seed") {
      if (!ParseWhole(v, 0, UINT64_MAX, o.seed)) return Fail("--seed takes a whole number, not '" + v + "'");
    } else if (a == "--until") {
      if (v == "first-prestige") o.stopAt = GameSimulation::StopAt::FirstPrestige;
      else if (v == "all-levels") o.stopAt = GameSimulation::StopAt::AllLevels;
      else return Fail("--until takes first-prestige or all-levels, not '" + v + "'");
    }
  }
  // Built only after the loop, because it needs both the name and the factor, and --policy and
  // --prestige-factor may come in either order.
  std::optional<PlayerPolicy> policy = PlayerPolicy::FromName(policyName, factor);
  if (!policy) return Fail("no policy '" + policyName + "' (one of " + std::string(PlayerPolicy::kNames) + ")");
  // Declared ahead of the survey and the simulations so that it outlives them; its destructor
  // clears the folder on every return below.
  TemporaryFolder save;
  if (save.path.empty()) {
    std::fputs("shrinkfall simulate: cannot make a temporary folder for the session\n", stderr);
    return 1;
  }
  o.saveDir = save.path;
  // The survey takes just the folders, the seed, --seconds and --weapons, and returns before any
  // goal is judged, so --check has no effect on its status.
  if (kinds) {
    KindSurvey::Options k;
    k.dataDir = o.dataDir;
    k.saveDir = o.saveDir;
    k.seed = o.seed;
    k.seconds = surveySeconds;
    // The cast cannot lose anything, as parsing has limited the value to 1 to 10.
    k.weaponsPerLevel = int(surveyWeapons);
    try {
      KindSurvey::Print(KindSurvey::Run(k), stdout);
    } catch (const LoadError& e) {
      std::fprintf(stderr, "shrinkfall simulate: cannot load the game data: %s\n", e.what());
      return 1;
    }
    return 0;
  }
  // Owns the log so that every return closes it; a unique_ptr does not call its deleter on null,
  // so fclose is never given a null file.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> decisions(nullptr, std::fclose);
  if (!decisionsFile.empty()) {
    // Opened before the runs, so a path that cannot be written fails at once and not after hours
    // of simulated play.
    decisions.reset(std::fopen(decisionsFile.c_str(), "w"));
    if (!decisions) {
      std::fprintf(stderr, "shrinkfall simulate: cannot write %s\n", decisionsFile.c_str());
      return 1;
    }
  }
  std::vector<GameSimulation::Result> runs;
  // Kept apart because the loop overwrites o.seed. With --seed 10 --seeds 3 the runs use 10, 11
  // and 12, and the reports still need the 10.
  const uint64_t firstSeed = o.seed;
  for (uint64_t n = 0; n < seeds; ++n) {
    o.seed = firstSeed + n;
    try {
      GameSimulation simulation(o, *policy);
      if (decisions) {
        // All runs share one log, so this heading marks where each run's choices begin.
        std::fprintf(decisions.get(), "seed %llu\n", static_cast<unsigned long long>(o.seed));
        simulation.LogDecisions(decisions.get());
      }
      runs.push_back(simulation.Run());
    } catch (const LoadError& e) {
      // A load failure in any run ends the command; results of earlier runs are dropped without
      // being printed.
      std::fprintf(stderr, "shrinkfall simulate: cannot load the game data: %s\n", e.what());
      return 1;
    }
  }
  // front() is valid because seeds is at least 1 and each pass of the loop either adds a result or
  // returns.
  const GameSimulation::Result& r = runs.front();
  bool missed = seeds > 1 ? PrintSeeds(runs, policyName, firstSeed) : PrintRun(r, policyName, firstSeed);
  if (!csv.empty()) {
    std::FILE* f = std::fopen(csv.c_str(), "w");
    if (!f) {
      std::fprintf(stderr, "shrinkfall simulate: cannot write %s\n", csv.c_str());
      return 1;
    }
    SimulationChart::WriteCsv(r.series, f);
    // stdio buffers its output, so a full disk may show up only when fclose flushes it. That is
    // why its result is tested too.
    if (std::fclose(f) != 0) {
      std::fprintf(stderr, "shrinkfall simulate: cannot write %s\n", csv.c_str());
      return 1;
    }
  }
  if (!chart.empty()) {
    std::string error;
    if (!SimulationChart::Draw(r.series).WritePng(chart, &error)) {
      std::fprintf(stderr, "shrinkfall simulate: %s\n", error.c_str());
      return 1;
    }
  }
  // A missed goal changes the status only under --check; without it the report still says MISSED
  // but the command returns 0.
  return check && missed ? 3 : 0;
}

}  // namespace sf
