#include "platform/base/Log.h"

#include <cstdio>
#include <map>

namespace sf {

namespace {
struct LogState {
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool quiet = false;
};
// The log is the one process-wide service: it must work before any engine exists
// and from any layer, including the save file code run by command-line tools.
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  auto& s = State();
  if (!s.quiet) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, int(message.size()), message.data());
  }
  for (auto& [id, sink] : s.sinks) sink(level, message);
}

int Log::AddSink(Sink sink) {
  auto& s = State();
  s.sinks[s.nextId] = std::move(sink);
  return s.nextId++;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

}  // namespace sf
