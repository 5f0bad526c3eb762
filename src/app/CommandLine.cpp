/*
 * Turns the program's arguments into game options, and on a mistake prints one reason to stderr
 * and stops. A single loop reads flags and option-value pairs from left to right and writes each
 * into the caller's options as it goes, so an error leaves the earlier ones set. Checks that weigh
 * options against each other wait until the loop ends, so the order on the command line does not
 * matter to them.
 */
#include <cstdio>

#include "app/Commands.h"
#include "app/OptionValues.h"

namespace sf {

namespace {

/// The longest run --seconds asks for: a year of game time, far past any test or
/// soak, and well inside the step counter.
constexpr double kMaxSeconds = 365.0 * 24 * 3600;
/// The window sizes --window takes, in pixels on each side: from a quarter of the
/// design screen's width to past any display.
constexpr uint64_t kMinWindowSide = 135, kMaxWindowSide = 8192;

/// "WxH" with two whole numbers in range, as in "270x480".
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  // Splits at the first 'x', so "270x480x2" hands ParseWhole "480x2" as the height. The outputs
  // are written after both sides pass, so a bad size leaves them unchanged.
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  uint64_t w = 0, h = 0;
  if (!ParseWhole(text.substr(0, x), kMinWindowSide, kMaxWindowSide, w) ||
      !ParseWhole(text.substr(x + 1), kMinWindowSide, kMaxWindowSide, h))
    return false;
  width = int(w);
  height = int(h);
  return true;
}

int Error(const std::string& message) {
  std::fprintf(stderr, "shrinkfall: %s (see --help)\n", message.c_str());
  return 2;
}

}  // namespace

int ParseGameOptions(const std::vector<std::string>& args, GameOptions& o) {
  bool screenshotGiven = false, scriptGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Help wins over whatever follows it, but a mistake earlier in the arguments is reported
    // first.
    if (a == "--help" || a == "-h") return kShowHelp;
    if (a == "--headless") {
      o.headless = true;
      continue;
    }
    if (a == "--no-ads") {
      o.noAds = true;
      continue;
    }
    if (a == "--real-time") {
      o.realTime = true;
      continue;
    }
    if (a == "--debug-tools") {
      o.extra.push_back(a);
      continue;
    }
    bool takesValue = a == "--seconds" || a == "--data" || a == "--save-dir" || a == "--seed" ||
                      a == "--screenshot" || a == "--script" || a == "--arm" || a == "--place" ||
                      a == "--money" || a == "--dump" || a == "--ad-seconds" || a == "--window" ||
                      a == "--autoplay" || a == "--decisions";
    if (!takesValue) return Error("unknown option '" + a + "'");
    if (i + 1 >= args.size()) return Error(a + " needs a value");
    // The next argument is taken as the value whatever it looks like: "--data --headless" names a
    // folder "--headless" and does not switch the mode.
    const std::string& v = args[++i];
    if (a == "--seconds") {
      if (!ParseDecimal(v, 0, kMaxSeconds, o.seconds))
        return Error("--seconds takes a number of seconds from 0 to 31536000 written in decimal, not '" + v + "'");
    } else if (a == "--seed") {
      // Parsed into a uint64_t local because o.seed is an unsigned long long, which on some
      // platforms is a different type and would not bind to the same reference.
      uint64_t seed = 0;
      if (!ParseWhole(v, 0, UINT64_MAX, seed))
        return Error("--seed takes a whole number from 0 to 18446744073709551615, not '" + v + "'");
      o.seed = seed;
      o.seedGiven = true;
    } else if (a == "--ad-seconds") {
      if (!ParseDecimal(v, 0.1, 3600, o.adSeconds))
        return Error("--ad-seconds takes a number of seconds from 0.1 to 3600 written in decimal, not '" + v + "'");
    } else if (a == "--window") {
      if (!ParseWindowSize(v, o.windowWidth, o.windowHeight))
        return Error("--window takes the window's size as WIDTHxHEIGHT in pixels, each from 135 to 8192 (as in "
                     "270x480), not '" + v + "'");
    } else if (v.empty()) {
      return Error(a + " needs a value, not an empty text");
    } else if (a == "--data") {
      o.dataDir = v;
    } else if (a == "--save-dir") {
      o.saveDir = v;
    } else if (a == "--screenshot") {
      o.screenshot = v;
      screenshotGiven = true;
    } else if (a == "--script") {
      o.script = v;
      scriptGiven = true;
    } else if (a == "--dump") {
      o.dump = v;
    } else if (a == "--autoplay") {
      o.autoplay = v;
    } else if (a == "--decisions") {
      o.decisions = v;
    } else {
      // Name and value go in as neighbours while --debug-tools goes in alone, so a reader of extra
      // has to step by two or by one according to the name.
      o.extra.push_back(a);
      o.extra.push_back(v);
    }
  }
  if (!o.decisions.empty() && o.autoplay.empty()) return Error("--decisions lists the choices of --autoplay");
  if (o.headless) {
    // Accepted values start at 0, so a negative number here is the default of -1 and means
    // --seconds was not given.
    if (o.seconds < 0) return Error("--headless needs --seconds T");
    if (screenshotGiven) return Error("--screenshot is for the window game; a headless run draws nothing");
    if (scriptGiven) return Error("--script is for the window game; a headless run takes no taps");
    if (!o.autoplay.empty()) return Error("--autoplay is for the window game; a headless run takes no taps");
    if (o.windowWidth > 0) return Error("--window is for the window game; a headless run has no window");
    if (o.realTime) return Error("--real-time is for the window game; a headless run keeps no clock");
  }
  return kRun;
}

}  // namespace sf
