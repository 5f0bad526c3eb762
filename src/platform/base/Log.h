#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

enum class LogLevel { Info, Warning, Error };

/// The game's log: lines go to standard error and to any attached sink (the window
/// shows errors to the player; tests capture lines).
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static void Write(LogLevel level, std::string_view message);
  static void Info(std::string_view m) { Write(LogLevel::Info, m); }
  static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
  static void Error(std::string_view m) { Write(LogLevel::Error, m); }
  /// Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  /// Silences standard error (tests that provoke errors on purpose).
  static void SetQuiet(bool quiet);
};

}  // namespace sf
