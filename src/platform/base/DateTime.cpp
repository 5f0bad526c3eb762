/*
 * Converts between calendar fields and 100 ns ticks counted from 0001-01-01, and turns clock times
 * or UTC fields into local ones. Both directions pass through a day count: DaysFromCivil makes it
 * from a date and FromTicks undoes it. UtcToLocal goes by way of Unix seconds to ToLocal, where
 * the C library applies the time zone. Ticks does not check its fields; UtcToLocal does.
 */
#include "platform/base/DateTime.h"

#include <ctime>

namespace sf {

namespace {
constexpr int64_t kTicksPerDay = 86400LL * TimeSpan::kTicksPerSecond;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = 719162;
}  // namespace

bool DateTime::IsValid() const {
  // The month is tested before DaysInMonth, which uses it as an array index.
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
         hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && ticks >= 0 &&
         ticks < TimeSpan::kTicksPerSecond;
}

int64_t DateTime::DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Howard Hinnant's days_from_civil, shifted to count from 0001-01-01.
  y -= m <= 2;
  // Division truncates towards zero, so negative years are shifted first to round down: year -1
  // belongs to era -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  // Counts from 1 March, which puts the leap day last in the year. 1 March gives 0 and 1 January
  // gives 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // The two constants differ by 306, so 0001-01-01 comes out as day 0.
  return era * 146097 + int64_t(doe) - 719468 + kUnixEpochDays;
}

int64_t DateTime::Ticks() const {
  int64_t days = DaysFromCivil(year, unsigned(month), unsigned(day));
  return days * kTicksPerDay + (int64_t(hour) * 3600 + minute * 60 + second) * TimeSpan::kTicksPerSecond + ticks;
}

DateTime DateTime::FromTicks(int64_t t) {
  // Rounds down so that the rest is never negative: -1 tick is day -1 with a rest of kTicksPerDay
  // - 1.
  int64_t days = t >= 0 ? t / kTicksPerDay : -((-t + kTicksPerDay - 1) / kTicksPerDay);
  int64_t rest = t - days * kTicksPerDay;
  // civil_from_days
  int64_t z = days - kUnixEpochDays + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  // Takes out the leap days before dividing, so the last day of an era, 146096, gives year 399 and
  // not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  DateTime d;
  d.day = int(doy - (153 * mp + 2) / 5 + 1);
  // Months 10 and 11 of the March-based year are January and February, which is why the next line
  // adds a year for them.
  d.month = int(mp < 10 ? mp + 3 : mp - 9);
  d.year = int(int64_t(yoe) + era * 400 + (d.month <= 2));
  int64_t secs = rest / TimeSpan::kTicksPerSecond;
  d.ticks = int(rest % TimeSpan::kTicksPerSecond);
  d.hour = int(secs / 3600);
  d.minute = int(secs / 60 % 60);
  d.second = int(secs % 60);
  return d;
}

DateTime LocalClock::ToLocal(std::chrono::system_clock::time_point t) {
  auto since = t.time_since_epoch();
  // Floor keeps the fraction positive before 1970: -0.5 s becomes second -1 plus 5,000,000 ticks.
  auto secs = std::chrono::floor<std::chrono::seconds>(since);
  std::time_t tt = std::time_t(secs.count());
  std::tm tm{};
  localtime_r(&tt, &tm);
  DateTime d;
  d.year = tm.tm_year + 1900;
  d.month = tm.tm_mon + 1;
  d.day = tm.tm_mday;
  d.hour = tm.tm_hour;
  d.minute = tm.tm_min;
  d.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second reads as :59
  d.ticks = int(std::chrono::duration_cast<std::chrono::nanoseconds>(since - secs).count() / 100);
  return d;
}

std::optional<DateTime> LocalClock::UtcToLocal(const DateTime& utc) {
  if (!utc.IsValid()) return std::nullopt;
  int64_t days = DateTime::DaysFromCivil(utc.year, unsigned(utc.month), unsigned(utc.day)) - kUnixEpochDays;
  int64_t secs = days * 86400 + utc.hour * 3600 + utc.minute * 60 + utc.second;
  DateTime local = ToLocal(std::chrono::system_clock::time_point(std::chrono::seconds(secs)));
  // The conversion ran on whole seconds, so the fraction is put back from the input.
  local.ticks = utc.ticks;
  if (!local.IsValid()) return std::nullopt;
  return local;
}

DateTime LocalClock::Now() const {
  return ToLocal(source_ ? source_() : std::chrono::system_clock::now());
}

}  // namespace sf
