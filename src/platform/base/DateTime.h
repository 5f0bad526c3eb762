#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace sf {

/// A span of time in ticks of 100 ns.
struct TimeSpan {
  int64_t ticks = 0;
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static TimeSpan FromSeconds(double s) { return TimeSpan{int64_t(s * double(kTicksPerSecond))}; }
  double TotalSeconds() const { return double(ticks) / double(kTicksPerSecond); }
  auto operator<=>(const TimeSpan&) const = default;
};

/// A local calendar date and time of day, with no time zone (as a save stores it).
struct DateTime {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int ticks = 0;  ///< 100 ns units within the second, 0..9999999

  /// Field ranges, including the day of the month (leap years counted); years 1..9999.
  bool IsValid() const;
  /// Ticks since 0001-01-01 00:00:00 (proleptic Gregorian). Valid dates only.
  int64_t Ticks() const;
  static DateTime FromTicks(int64_t ticks);
  /// Days since 0001-01-01 of a civil date (any int range; no check).
  static int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d);

  TimeSpan operator-(const DateTime& earlier) const { return TimeSpan{Ticks() - earlier.Ticks()}; }
  DateTime operator+(TimeSpan span) const { return FromTicks(Ticks() + span.ticks); }
  bool operator==(const DateTime&) const = default;
};

/// The local date and time now. The source is the system clock unless a test gives
/// another; the local time zone is the process's.
class LocalClock {
 public:
  using Source = std::function<std::chrono::system_clock::time_point()>;
  explicit LocalClock(Source source = {}) : source_(std::move(source)) {}
  DateTime Now() const;
  /// A point of the system clock as local date and time.
  static DateTime ToLocal(std::chrono::system_clock::time_point t);
  /// A UTC date and time as local date and time (for texts that carry an offset).
  static std::optional<DateTime> UtcToLocal(const DateTime& utc);

 private:
  Source source_;
};

}  // namespace sf
