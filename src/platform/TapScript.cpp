/*
 * Reads a timed script of touches, keys and other steps, and plays it into an engine. Parse checks
 * each line fully and throws on the first bad one, so a script that loads is well formed, though
 * the objects it names are looked up only when their step starts. During play, Advance starts the
 * steps that are due; taps and drags become timed pointer moves in a shared queue, which Advance
 * then empties up to the current time into Input. Other steps act at once.
 */
#include "platform/TapScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/ui/Button.h"
#include "platform/Engine.h"
#include "platform/SceneDump.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/UiSystem.h"

namespace sf {

namespace {

// The whole word must be a finite number, so "1.5x", "inf" and an empty word are refused. The
// output may be written even when the result is false.
bool ParseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return *end == 0 && std::isfinite(out);
}

[[noreturn]] void Fail(const std::string& name, int line, const std::string& what) {
  throw LoadError(name + ": line " + std::to_string(line) + ": " + what);
}

// Reads words i and i + 1 as x and y. The edges count as on the screen, so 540 960 is accepted.
Vec2 Point(const std::string& name, int line, const std::vector<std::string>& w, size_t i) {
  double x, y;
  if (i + 1 >= w.size() || !ParseNumber(w[i], x) || !ParseNumber(w[i + 1], y))
    Fail(name, line, "expected a screen point: x y in design units");
  if (x < 0 || y < 0 || x > 540 || y > 960) Fail(name, line, "the point lies off the 540 x 960 screen");
  return {float(x), float(y)};
}

// Expects at least one word, which Parse ensures by skipping blank lines. Kind starts as Tap, so
// the tap branch does not set it.
TapScript::Step ParseLine(const std::string& name, int line, const std::vector<std::string>& w) {
  TapScript::Step s;
  s.line = line;
  if (!ParseNumber(w[0], s.time) || s.time < 0) Fail(name, line, "expected a time in seconds, not '" + w[0] + "'");
  if (w.size() < 2) Fail(name, line, "expected tap, drag, key, screenshot, print, dump or quit after the time");
  const std::string& verb = w[1];
  if (verb == "tap") {
    double x;
    // One word that is not a number is an object name. A lone number, as in "tap 270", goes on to
    // Point, which fails for want of a y.
    if (w.size() == 3 && !ParseNumber(w[2], x)) {
      s.target = w[2];
    } else {
      s.from = Point(name, line, w, 2);
      if (w.size() != 4) Fail(name, line, "tap takes x y or an object name");
    }
  } else if (verb == "drag") {
    s.kind = TapScript::Kind::Drag;
    s.from = Point(name, line, w, 2);
    s.to = Point(name, line, w, 4);
    // Seven words: the time, the verb, four coordinates and the length.
    if (w.size() != 7 || !ParseNumber(w[6], s.seconds) || s.seconds <= 0 || s.seconds > 60)
      Fail(name, line, "drag takes x1 y1 x2 y2 and a length in seconds (above 0, at most 60)");
  } else if (verb == "screenshot") {
    s.kind = TapScript::Kind::Screenshot;
    if (w.size() != 3) Fail(name, line, "screenshot takes one file name");
    s.target = w[2];
  } else if (verb == "print") {
    s.kind = TapScript::Kind::Print;
    if (w.size() != 3) Fail(name, line, "print takes one object name");
    s.target = w[2];
  } else if (verb == "key") {
    s.kind = TapScript::Kind::Key;
    static const std::set<std::string> kKeys = {"Escape", "M", "U", "L", "S", "Left", "Right", "0", "1", "2", "3",
                                                "4", "5", "6", "7", "8", "9"};
    if (w.size() != 3 || !kKeys.count(w[2]))
      Fail(name, line, "key takes Escape, M, U, L, S, Left, Right or a digit 0-9");
    s.target = w[2];
  } else if (verb == "dump") {
    s.kind = TapScript::Kind::Dump;
    if (w.size() != 3) Fail(name, line, "dump takes one file name");
    s.target = w[2];
  } else if (verb == "quit") {
    s.kind = TapScript::Kind::Quit;
    if (w.size() != 2) Fail(name, line, "quit takes nothing more");
  } else {
    Fail(name, line, "'" + verb + "' is not tap, drag, key, screenshot, print, dump or quit");
  }
  return s;
}

}  // namespace

TapScript TapScript::Parse(const std::string& text, const std::string& name) {
  TapScript script;
  std::istringstream in(text);
  std::string raw;
  // Blank and comment lines count too, so the numbers in error messages match the file.
  for (int line = 1; std::getline(in, raw); ++line) {
    // Cuts at the first "#" wherever it stands, so an object or file name cannot contain one.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (!w.empty()) script.steps.push_back(ParseLine(name, line, w));
  }
  std::stable_sort(script.steps.begin(), script.steps.end(),
                   [](const Step& a, const Step& b) { return a.time < b.time; });
  return script;
}

TapScript TapScript::Load(const std::filesystem::path& file) {
  std::ifstream f(file);
  if (!f) throw LoadError(file.string() + ": cannot open the script");
  std::stringstream ss;
  ss << f.rdbuf();
  return Parse(ss.str(), file.string());
}

// Adds the tap hold to steps of every kind, so a drag at 2.0 lasting 0.3 ends at 2.35. An empty
// script gives 0.
double TapScriptPlayer::EndTime() const {
  double end = 0;
  for (const auto& s : script_.steps)
    end = std::max(end, s.time + (s.kind == TapScript::Kind::Drag ? s.seconds : 0) + kTapHold);
  return end;
}

// Starts one step. False means Error() is set and the run should stop; pointer steps only queue
// their moves here.
bool TapScriptPlayer::Begin(Engine& engine, const TapScript::Step& s) {
  switch (s.kind) {
    case TapScript::Kind::Tap: {
      Vec2 p = s.from;
      if (!s.target.empty()) {
        // Looked up at the moment of the tap, so the object may appear, or move, while the script
        // runs.
        GameObject* o = engine.GetScene().FindPath(s.target);
        if (!o) {
          error_ = "script line " + std::to_string(s.line) + ": no object '" + s.target + "' in the scene";
          return false;
        }
        auto where = UiSystem::ScreenPointOf(*o);
        if (!where) {
          error_ = "script line " + std::to_string(s.line) + ": '" + s.target + "' has no place on the screen";
          return false;
        }
        p = *where;
      }
      // A fresh id for every touch keeps overlapping taps and drags apart in Input.
      int id = nextId_++;
      moves_.push_back({s.time, Move::Down, id, p});
      // Timed from the step, not from the frame. If a long frame makes both ends due together,
      // Input still shows the press first and the release one frame later.
      moves_.push_back({s.time + kTapHold, Move::Up, id, p});
      break;
    }
    case TapScript::Kind::Drag: {
      int id = nextId_++;
      moves_.push_back({s.time, Move::Down, id, s.from});
      // About sixty moves a second, and at least two: 0.5 seconds gives 30 moves, and 0.01 gives
      // 2. The last has t = 1 and so lands on the end point.
      int n = std::max(2, int(s.seconds * 60));
      for (int i = 1; i <= n; ++i) {
        float t = float(i) / float(n);
        moves_.push_back({s.time + s.seconds * t, Move::To, id, s.from + (s.to - s.from) * t});
      }
      // Slightly later than the last move, so the release sorts after it.
      moves_.push_back({s.time + s.seconds + 1e-6, Move::Up, id, s.to});
      break;
    }
    case TapScript::Kind::Key:
      engine.GetInput().KeyDown(s.target);
      break;
    case TapScript::Kind::Screenshot:
      // With no callback set, the step passes without effect and the script goes on.
      if (onScreenshot) onScreenshot(s.target);
      break;
    case TapScript::Kind::Print:
      return Print(engine, s);
    case TapScript::Kind::Dump: {
      std::string why;
      if (!SceneDump::Write(engine, s.target, why)) {
        error_ = "script line " + std::to_string(s.line) + ": " + why;
        return false;
      }
      break;
    }
    case TapScript::Kind::Quit:
      // A callback replaces the engine's own quit request; the two are not both made.
      if (onQuit) onQuit();
      else engine.RequestQuit();
      break;
  }
  return true;
}

bool TapScriptPlayer::Print(Engine& engine, const TapScript::Step& s) {
  GameObject* o = engine.GetScene().FindPath(s.target);
  const std::string* text = nullptr;
  if (o) {
    if (auto* label = o->GetComponent<TextLabel>()) text = &label->text;
    else if (auto* button = o->GetComponent<Button>()) text = &button->caption;
  }
  // The pointer tells missing text from empty text: an empty label still prints its path and a
  // colon, while an object with neither label nor button is an error.
  if (!text) {
    error_ = "script line " + std::to_string(s.line) + ": " +
             (o ? "'" + s.target + "' shows no text" : "no object '" + s.target + "' in the scene");
    return false;
  }
  std::string line = s.target + ": " + *text;
  if (onPrint) {
    onPrint(line);
  } else {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
  return true;
}

bool TapScriptPlayer::Advance(Engine& engine, double now) {
  // A tiny tolerance: frame times are sums of floats.
  const double due = now + 1e-6;
  // The index moves on before the step runs, so a failed step is not tried again. Steps start
  // before moves are sent, which lets a tap due now press in this same call.
  while (next_ < script_.steps.size() && script_.steps[next_].time <= due)
    if (!Begin(engine, script_.steps[next_++])) return false;
  // New moves are added at the end, so overlapping touches must be merged by time. The stable sort
  // keeps moves with equal times in the order they were queued.
  std::stable_sort(moves_.begin(), moves_.end(), [](const Move& a, const Move& b) { return a.time < b.time; });
  Input& in = engine.GetInput();
  size_t done = 0;
  for (; done < moves_.size() && moves_[done].time <= due; ++done) {
    const Move& m = moves_[done];
    if (m.kind == Move::Down) in.PointerDown(m.id, m.pos);
    else if (m.kind == Move::To) in.PointerMove(m.id, m.pos);
    else in.PointerUp(m.id, m.pos);
  }
  // Removes only what was sent; later moves wait for another call, and Finished stays false until
  // none are left.
  moves_.erase(moves_.begin(), moves_.begin() + long(done));
  return true;
}

}  // namespace sf
