/*
 * Checks date arithmetic in ticks, a clock fed from an injected time source, and date texts
 * written and read by strftime-like patterns. The tests build their expected dates from plain
 * fields and compare them with what the clock, the spans and the parser return. Where local time
 * matters, a scoped object sets the process's time zone first and puts the old one back at the
 * end, so the order of construction counts.
 */
#include "platform/base/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/base/DateTimeFormat.h"

namespace sf {
namespace {

// Fields are set unchecked, so impossible dates such as 29 February 2023 can be built for IsValid
// to refuse.
DateTime At(int y, int mo, int d, int h, int mi, int s) {
  DateTime t;
  t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s;
  return t;
}

/// Runs a test in a fixed time zone and restores the process's.
class InZone {
 public:
  explicit InZone(const char* tz) {
    const char* old = std::getenv("TZ");
    had_ = old != nullptr;
    // Copied before setenv, which may invalidate the pointer getenv returned.
    if (had_) old_ = old;
    setenv("TZ", tz, 1);
    // Makes the C library take up the changed TZ at once.
    tzset();
  }
  // Nested zones are destroyed in reverse order, so each one restores the value it found, the
  // outermost the process's own.
  ~InZone() {
    if (had_) setenv("TZ", old_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  // Tells an unset TZ from an empty one, which old_ alone could not.
  bool had_ = false;
  std::string old_;
};

TEST(DateTime, TicksCountFromYearOneAndSpansSubtract) {
  EXPECT_EQ(At(1, 1, 1, 0, 0, 0).Ticks(), 0);
  // 1970-01-01 is 621355968000000000 ticks, as .NET counts them.
  EXPECT_EQ(At(1970, 1, 1, 0, 0, 0).Ticks(), 621355968000000000LL);
  DateTime a = At(2024, 2, 28, 23, 0, 0), b = At(2024, 3, 1, 1, 30, 15);
  // From 23:00 on 28 February to 01:30:15 on 1 March is 2.5 hours and 15 seconds, plus the whole
  // leap day between them.
  EXPECT_DOUBLE_EQ((b - a).TotalSeconds(), 24 * 3600 + 2.5 * 3600 + 15);
  EXPECT_EQ(DateTime::FromTicks(b.Ticks()), b);
  EXPECT_EQ(a + TimeSpan::FromSeconds(3600), At(2024, 2, 29, 0, 0, 0));
  EXPECT_FALSE(At(2023, 2, 29, 0, 0, 0).IsValid());
  EXPECT_TRUE(At(2000, 2, 29, 0, 0, 0).IsValid());
  // Century years are leap years only when 400 divides them: 2000 is one, 1900 is not.
  EXPECT_FALSE(At(1900, 2, 29, 0, 0, 0).IsValid());
}

TEST(DateTime, TheClockGivesLocalTimeFromAnInjectedSource) {
  InZone zone("UTC0");
  LocalClock clock([] { return std::chrono::system_clock::time_point(std::chrono::seconds(1798007337)); });
  EXPECT_EQ(clock.Now(), At(2026, 12, 23, 6, 28, 57));
  // POSIX writes the offset with the sign turned round: JST-9 is nine hours ahead of UTC, so
  // 06:28:57 becomes 15:28:57. The clock was built under UTC0, so it must look up the zone on each
  // call.
  InZone tokyo("JST-9");
  EXPECT_EQ(clock.Now(), At(2026, 12, 23, 15, 28, 57));
}

TEST(DateTimeFormat, TheCLocaleUsesTheInvariantForm) {
  auto f = DateTimeFormat::FromLocaleName("C");
  EXPECT_EQ(f.Format(At(2026, 1, 5, 6, 7, 8)), "01/05/2026 06:07:08");
  EXPECT_EQ(DateTimeFormat::FromLocaleName("POSIX").Pattern(), f.Pattern());
  EXPECT_EQ(DateTimeFormat::FromLocaleName("C.UTF-8").Pattern(), f.Pattern());
  EXPECT_EQ(DateTimeFormat::FromLocaleName("xx_NOWHERE.UTF-8").Pattern(), f.Pattern());
}

TEST(DateTimeFormat, DevicePatternsWriteAndReadBack) {
  struct Case {
    const char* pattern;
    const char* text;
  };
  // Patterns as glibc locales give them (D_FMT " " T_FMT).
  const Case cases[] = {
      {"%m/%d/%Y %r", "12/23/2026 06:28:57 PM"},      // en_US
      {"%d/%m/%y %T", "23/12/26 18:28:57"},           // en_GB
      {"%d.%m.%Y %H:%M:%S", "23.12.2026 18:28:57"},   // de_DE
      {"%Y-%m-%d %H:%M:%S", "2026-12-23 18:28:57"},   // sv_SE
      {"%Y\xe5\xb9\xb4%m\xe6\x9c\x88%d\xe6\x97\xa5 %H\xe6\x99\x82%M\xe5\x88\x86%S\xe7\xa7\x92",
       "2026\xe5\xb9\xb4" "12\xe6\x9c\x88" "23\xe6\x97\xa5 18\xe6\x99\x82" "28\xe5\x88\x86" "57\xe7\xa7\x92"},  // ja_JP
      {"%e/%m/%Y %l:%M:%S %p", "23/12/2026  6:28:57 PM"},
  };
  // An evening hour makes the 12-hour patterns depend on their PM mark, since 6:28:57 alone would
  // read back as morning. The two-digit year 26 must likewise come back as 2026.
  const DateTime t = At(2026, 12, 23, 18, 28, 57);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    DateTimeFormat f(c.pattern);
    ASSERT_TRUE(f.Usable());
    EXPECT_EQ(f.Format(t), c.text);
    auto back = f.Parse(f.Format(t));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, t);
  }
  // A pattern with names of months or days cannot be read back: the invariant form.
  EXPECT_FALSE(DateTimeFormat("%a %d %b %Y %T").Usable());
  EXPECT_EQ(DateTimeFormat("%a %d %b %Y %T").Format(t), "12/23/2026 18:28:57");
}

TEST(DateTimeFormat, ParsesTheOtherKnownFormsAndRefusesTheRest) {
  // Texts with an offset turn into local time, so the zone is pinned: 19:28:57+01:00 is 18:28:57
  // in UTC.
  InZone zone("UTC0");
  DateTimeFormat german("%d.%m.%Y %H:%M:%S");
  const DateTime t = At(2026, 12, 23, 18, 28, 57);
  struct Case {
    const char* text;
    std::optional<DateTime> want;
  };
  DateTime morning = At(2026, 12, 23, 6, 28, 57);
  DateTime midnight = At(2026, 12, 23, 0, 28, 57);
  DateTime fraction = t;
  // A second has 10,000,000 ticks, so the fraction .12345 is 1,234,500 of them.
  fraction.ticks = 1234500;
  // The pattern is German, yet the other forms must be read too. Among the refused are 30
  // February, hour 24, hour 13 with PM, an offset of 25 hours, and a good date with text left
  // after it.
  const Case cases[] = {
      {"23.12.2026 18:28:57", t},          // our own
      {"12/23/2026 18:28:57", t},          // invariant
      {"12/23/2026 6:28:57 PM", t},        // en-US
      {"12/23/2026 6:28:57 AM", morning},
      {"12/23/2026 12:28:57 AM", midnight},
      {"2026-12-23T18:28:57", t},          // ISO 8601
      {"2026-12-23 18:28:57", t},
      {"2026-12-23T18:28:57.12345", fraction},
      {"2026-12-23T19:28:57+01:00", t},    // an offset becomes local time
      {"2026-12-23T18:28:57Z", t},
      {"", std::nullopt},
      {"yesterday", std::nullopt},
      {"13/45/2026 18:28:57", std::nullopt},
      {"02/30/2026 10:00:00", std::nullopt},
      {"12/23/2026 24:00:00", std::nullopt},
      {"12/23/2026 13:28:57 PM", std::nullopt},
      {"12/23/2026 18:28:57 trailing", std::nullopt},
      {"2026-12-23T18:28", At(2026, 12, 23, 18, 28, 0)},
      {"2026-12-23T18:28:57+25:00", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto got = german.Parse(c.text);
    EXPECT_EQ(got.has_value(), c.want.has_value());
    // A mismatch in presence has already been reported above; this guards the dereferences.
    if (got && c.want) {
      EXPECT_EQ(*got, *c.want);
    }
  }
}

}  // namespace
}  // namespace sf
