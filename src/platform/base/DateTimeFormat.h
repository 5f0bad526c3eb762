#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/DateTime.h"

namespace sf {

/// The device's general date-and-time text: its short date pattern, a space, its long
/// time pattern, taken from LC_TIME (D_FMT and T_FMT). In the C locale, and for any
/// locale pattern this class cannot both write and read back, it is the invariant form
/// MM/dd/yyyy HH:mm:ss.
///
/// Patterns use strftime directives; those understood are %d %e %m %Y %y %H %k %I %l %M
/// %S %p %P %n %t %% and the composites %T %R %D %F %r (E and O modifiers are ignored).
class DateTimeFormat {
 public:
  static DateTimeFormat Invariant();
  /// The process's LC_TIME (call after setlocale(LC_ALL, "")).
  static DateTimeFormat FromLocale();
  /// A named locale such as "de_DE.UTF-8"; the invariant form if it is not installed.
  static DateTimeFormat FromLocaleName(const char* name);
  /// `pattern` in strftime directives; `timeAmPm` expands %r.
  DateTimeFormat(std::string pattern, std::string am = "AM", std::string pm = "PM",
                 std::string timeAmPm = "%I:%M:%S %p");

  /// The pattern with every composite expanded; empty if it holds a directive this
  /// class cannot handle.
  const std::string& Pattern() const { return pattern_; }
  bool Usable() const { return !pattern_.empty(); }

  std::string Format(const DateTime& t) const;
  /// Reads, in this order, this format's own text, the invariant form, the en-US form
  /// M/d/yyyy h:mm:ss AM and ISO 8601 (yyyy-MM-ddTHH:mm:ss with optional fraction and
  /// offset; an offset is converted to local time). Nothing: the text is none of these.
  std::optional<DateTime> Parse(std::string_view text) const;
  /// Reads by this format's pattern only; two-digit years fall in 1950..2049.
  std::optional<DateTime> ParseOwn(std::string_view text) const;
  static std::optional<DateTime> ParseIso8601(std::string_view text);

 private:
  std::string pattern_, am_, pm_;
};

}  // namespace sf
