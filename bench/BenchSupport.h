#pragma once
// Helpers shared by the benchmark programs: a reporter that keeps each benchmark's
// time per iteration, and instruction counts of a code region under callgrind.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace sf::bench {

/// Calls f(i) for i = 0 .. calls - 1 and returns the mean wall time of one call in
/// microseconds.
template <class F>
double MicrosPerCall(int calls, F f) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) f(i);
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / calls;
}

/// Console output as usual, plus the real time per iteration of every run by name.
class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> microseconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) {
        double us = r.GetAdjustedRealTime() *
            (r.time_unit == benchmark::kMillisecond ? 1000.0 : r.time_unit == benchmark::kNanosecond ? 0.001 : 1.0);
        // Repetitions share a name: keep the fastest, the least disturbed by the machine.
        auto it = microseconds.find(r.benchmark_name());
        if (it == microseconds.end() || us < it->second) microseconds[r.benchmark_name()] = us;
      }
  }
};

inline bool UnderCallgrind() { return RUNNING_ON_VALGRIND; }

/// Runs this program again under callgrind with SF_CALLGRIND_VARIANT=variant and returns
/// the instructions counted between its StartCounting and StopCounting, or -1 when
/// valgrind is not available.
inline double CountInstructions(const char* self, const std::string& variant) {
  if (std::system("command -v valgrind >/dev/null 2>&1") != 0) return -1;
  std::string out = "/tmp/sf-callgrind-" + std::to_string(getpid()) + "-" + variant + ".out";
  std::string cmd = "SF_CALLGRIND_VARIANT=" + variant +
                    " valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=" + out + " " + self +
                    " >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return -1;
  std::ifstream in(out);
  std::string line;
  double total = -1;
  while (std::getline(in, line))
    if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0) total = std::atof(line.c_str() + line.find(':') + 1);
  std::remove(out.c_str());
  return total;
}

inline void StartCounting() { CALLGRIND_START_INSTRUMENTATION; }
inline void StopCounting() { CALLGRIND_STOP_INSTRUMENTATION; }

/// Runs the registered benchmarks "<base>_step" and "<measured>_step", then counts
/// `countedSteps` steps of each under callgrind (this program run again with
/// SF_CALLGRIND_VARIANT set to the stem), and prints the figures of `measured` beside
/// `base`: <stem>_step_us, <measured>_step_ratio, <stem>_instructions_per_step and
/// <measured>_step_instruction_ratio.
/// The same for several measured variants against one baseline, from one run of the
/// benchmarks.
inline int CompareAgainstBaseline(int argc, char** argv, const std::string& base,
                                  const std::vector<std::string>& measured, int countedSteps) {
  benchmark::Initialize(&argc, argv);
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto fastest = [&](const std::string& stem) {
    double best = 1e300;
    for (auto& [name, us] : reporter.microseconds)
      if (name.rfind(stem + "_step", 0) == 0) best = std::min(best, us);
    return best;
  };
  double baseUs = fastest(base);
  std::printf("RESULT %s_step_us %.1f us\n", base.c_str(), baseUs);
  for (const std::string& m : measured) {
    double measuredUs = fastest(m);
    std::printf("RESULT %s_step_us %.1f us\n", m.c_str(), measuredUs);
    std::printf("RESULT %s_step_ratio %.3f x\n", m.c_str(), measuredUs / baseUs);
  }
  double ib = CountInstructions(argv[0], base);
  if (ib > 0) std::printf("RESULT %s_instructions_per_step %.0f count\n", base.c_str(), ib / countedSteps);
  for (const std::string& m : measured) {
    double im = ib > 0 ? CountInstructions(argv[0], m) : -1;
    if (im > 0) {
      std::printf("RESULT %s_instructions_per_step %.0f count\n", m.c_str(), im / countedSteps);
      std::printf("RESULT %s_step_instruction_ratio %.3f x\n", m.c_str(), im / ib);
    }
  }
  if (ib <= 0) std::printf("(valgrind not available: no instruction counts)\n");
  benchmark::Shutdown();
  return 0;
}

inline int CompareAgainstBaseline(int argc, char** argv, const std::string& base, const std::string& measured,
                                  int countedSteps) {
  return CompareAgainstBaseline(argc, argv, base, std::vector<std::string>{measured}, countedSteps);
}

}  // namespace sf::bench
