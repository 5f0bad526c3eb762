/*
 * Turns DateTime values into text and back by walking a strftime-like pattern one directive at a
 * time. The constructor expands the pattern once, so Format and ParseWith meet only single-letter
 * directives, and an empty pattern_ marks a format as unusable. In that state Format writes the
 * invariant form, while ParseOwn returns nothing. Parse tries this format's pattern, then two
 * fixed month-first patterns, then ISO 8601, and the first success wins. A parse succeeds only if
 * it uses up the whole text and the resulting date passes IsValid.
 */
#include "platform/base/DateTimeFormat.h"

#include <langinfo.h>
#include <locale.h>

#include <clocale>
#include <cstdio>
#include <cstring>

namespace sf {

namespace {

constexpr std::string_view kInvariant = "%m/%d/%Y %H:%M:%S";
// Expand admits 'm' by a separate test. A letter added here also needs a case in ParseWith and in
// Format.
constexpr std::string_view kSupported = "deYyHkIlMSpPnt%";

/// Expands composites and drops E/O modifiers; empty on an unsupported directive.
std::string Expand(std::string_view in, std::string_view timeAmPm, int depth = 0) {
  std::string out;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '%') {
      out += in[i];
      continue;
    }
    // Refusing a lone '%' at the end is what lets ParseWith and Format step past a '%' without a
    // bounds check.
    if (++i >= in.size()) return {};
    if (in[i] == 'E' || in[i] == 'O') {
      if (++i >= in.size()) return {};
    }
    char c = in[i];
    std::string_view sub;
    switch (c) {
      case 'T': sub = "%H:%M:%S"; break;
      case 'R': sub = "%H:%M"; break;
      case 'D': sub = "%m/%d/%y"; break;
      case 'F': sub = "%Y-%m-%d"; break;
      case 'r': sub = timeAmPm; break;
      default:
        if (c == 'm' || kSupported.find(c) != std::string_view::npos) {
          out += '%';
          out += c;
          continue;
        }
        return {};
    }
    if (depth > 2) return {};
    // The nested call gets a fixed text for %r, so a timeAmPm that itself contains %r still ends
    // in plain directives instead of expanding itself again.
    std::string e = Expand(sub, "%I:%M:%S %p", depth + 1);
    if (e.empty()) return {};
    out += e;
  }
  return out;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Folds ASCII letters only; other bytes must match exactly. `pos` moves only on a full match, so
// the caller can try another word at the same place.
bool MatchWordNoCase(std::string_view text, size_t& pos, std::string_view word) {
  if (word.empty() || text.size() - pos < word.size()) return false;
  for (size_t k = 0; k < word.size(); ++k) {
    char a = text[pos + k], b = word[k];
    if (a >= 'a' && a <= 'z') a = char(a - 32);
    if (b >= 'a' && b <= 'z') b = char(b - 32);
    if (a != b) return false;
  }
  pos += word.size();
  return true;
}

// Stops after maxDigits even if more digits follow, which splits fields that touch: "%H%M" reads
// "0709" as 7 and 9. `out` becomes 0 when there is no digit.
bool ReadNumber(std::string_view text, size_t& pos, int maxDigits, int& out) {
  int n = 0, digits = 0;
  while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
    n = n * 10 + (text[pos++] - '0');
    ++digits;
  }
  out = n;
  return digits > 0;
}

std::optional<DateTime> ParseWith(std::string_view pattern, std::string_view am, std::string_view pm,
                                  std::string_view text) {
  DateTime d;
  // -1 means "not seen". These are resolved after the loop because %p may come before or after the
  // hour.
  int hour12 = -1, yy = -1;
  int isPm = -1;
  size_t pos = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char p = pattern[i];
    // White space in the pattern matches a run of any length in the text, even none.
    if (IsSpace(p)) {
      while (pos < text.size() && IsSpace(text[pos])) ++pos;
      continue;
    }
    if (p != '%') {
      if (pos >= text.size() || text[pos] != p) return std::nullopt;
      ++pos;
      continue;
    }
    char c = pattern[++i];
    if (c == 'n' || c == 't') {
      while (pos < text.size() && IsSpace(text[pos])) ++pos;
      continue;
    }
    if (c == '%') {
      if (pos >= text.size() || text[pos] != '%') return std::nullopt;
      ++pos;
      continue;
    }
    if (c == 'p' || c == 'P') {
      if (MatchWordNoCase(text, pos, am)) isPm = 0;
      else if (MatchWordNoCase(text, pos, pm)) isPm = 1;
      else return std::nullopt;
      continue;
    }
    // Format pads these with a space, so day 7 under %e is " 7" and the space must be skipped
    // before the digits.
    if (c == 'e' || c == 'k' || c == 'l')
      while (pos < text.size() && text[pos] == ' ') ++pos;
    int v = 0;
    // The digit count is an upper limit: "7" is accepted for %d as well as "07".
    if (!ReadNumber(text, pos, c == 'Y' ? 4 : 2, v)) return std::nullopt;
    switch (c) {
      case 'd':
      case 'e': d.day = v; break;
      case 'm': d.month = v; break;
      case 'Y': d.year = v; break;
      case 'y': yy = v; break;
      case 'H':
      case 'k': d.hour = v; break;
      case 'I':
      case 'l': hour12 = v; break;
      case 'M': d.minute = v; break;
      case 'S': d.second = v; break;
      default: return std::nullopt;
    }
  }
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  if (pos != text.size()) return std::nullopt;
  // 49 becomes 2049 and 50 becomes 1950. A two-digit year replaces one read by %Y.
  if (yy >= 0) d.year = yy + (yy <= 49 ? 2000 : 1900);
  if (hour12 >= 0) {
    // A 12-hour value without an AM or PM word is ambiguous and is refused.
    if (hour12 < 1 || hour12 > 12 || isPm < 0) return std::nullopt;
    // 12 % 12 is 0, so 12 AM gives 0 and 12 PM gives 12; 3 PM gives 15.
    d.hour = hour12 % 12 + (isPm ? 12 : 0);
  }
  if (!d.IsValid()) return std::nullopt;
  return d;
}

// Writes exactly two characters: 7 with a space pad is " 7", and 123 would keep only "23".
void Put2(std::string& out, int v, char pad) {
  out += v < 10 ? pad : char('0' + v / 10 % 10);
  out += char('0' + v % 10);
}

}  // namespace

DateTimeFormat::DateTimeFormat(std::string pattern, std::string am, std::string pm, std::string timeAmPm)
    : pattern_(Expand(pattern, timeAmPm)), am_(std::move(am)), pm_(std::move(pm)) {
  // A pattern with AM/PM needs both words to be read back.
  if ((pattern_.find("%p") != std::string::npos || pattern_.find("%P") != std::string::npos) &&
      (am_.empty() || pm_.empty() || am_ == pm_))
    pattern_.clear();
}

DateTimeFormat DateTimeFormat::Invariant() { return DateTimeFormat(std::string(kInvariant)); }

DateTimeFormat DateTimeFormat::FromLocale() {
  // A null locale argument only queries the current name and changes nothing.
  const char* name = std::setlocale(LC_TIME, nullptr);
  return FromLocaleName(name);
}

DateTimeFormat DateTimeFormat::FromLocaleName(const char* name) {
  if (!name || !std::strcmp(name, "C") || !std::strcmp(name, "POSIX") || !std::strncmp(name, "C.", 2))
    return Invariant();
  locale_t loc = newlocale(LC_TIME_MASK, name, locale_t(0));
  if (!loc) return Invariant();
  // The texts are copied into strings here because the pointers from nl_langinfo_l may not be used
  // after freelocale.
  std::string date = nl_langinfo_l(D_FMT, loc), time = nl_langinfo_l(T_FMT, loc);
  std::string ampm = nl_langinfo_l(T_FMT_AMPM, loc);
  std::string am = nl_langinfo_l(AM_STR, loc), pm = nl_langinfo_l(PM_STR, loc);
  freelocale(loc);
  if (time.empty()) time = ampm;
  if (date.empty() || time.empty()) return Invariant();
  // An empty timeAmPm would make any pattern with %r unusable, hence the substitute.
  DateTimeFormat f(date + " " + time, am, pm, ampm.empty() ? "%I:%M:%S %p" : ampm);
  return f.Usable() ? f : Invariant();
}

std::string DateTimeFormat::Format(const DateTime& t) const {
  // The conditional yields a string of its own, kept alive by the reference, so the temporary from
  // Invariant() may go. The invariant pattern has no %p, so am_ and pm_ play no part in it.
  const std::string& pattern = Usable() ? pattern_ : Invariant().pattern_;
  std::string out;
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      out += pattern[i];
      continue;
    }
    switch (pattern[++i]) {
      case 'd': Put2(out, t.day, '0'); break;
      case 'e': Put2(out, t.day, ' '); break;
      case 'm': Put2(out, t.month, '0'); break;
      case 'Y': {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04d", t.year);
        out += buf;
        break;
      }
      case 'y': Put2(out, t.year % 100, '0'); break;
      case 'H': Put2(out, t.hour, '0'); break;
      case 'k': Put2(out, t.hour, ' '); break;
      case 'I': Put2(out, h12, '0'); break;
      case 'l': Put2(out, h12, ' '); break;
      case 'M': Put2(out, t.minute, '0'); break;
      case 'S': Put2(out, t.second, '0'); break;
      case 'p': out += t.hour < 12 ? am_ : pm_; break;
      case 'P':
        for (char c : t.hour < 12 ? am_ : pm_) out += (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
        break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '%': out += '%'; break;
    }
  }
  return out;
}

std::optional<DateTime> DateTimeFormat::ParseOwn(std::string_view text) const {
  if (!Usable()) return std::nullopt;
  return ParseWith(pattern_, am_, pm_, text);
}

// The order settles ambiguous texts: with a day-first pattern, "03/04/2024 10:00:00" is 3 April,
// because the month-first forms are tried later.
std::optional<DateTime> DateTimeFormat::Parse(std::string_view text) const {
  if (auto d = ParseOwn(text)) return d;
  if (auto d = ParseWith(kInvariant, "AM", "PM", text)) return d;
  if (auto d = ParseWith("%m/%d/%Y %I:%M:%S %p", "AM", "PM", text)) return d;
  return ParseIso8601(text);
}

std::optional<DateTime> DateTimeFormat::ParseIso8601(std::string_view s) {
  size_t pos = 0;
  DateTime d;
  // Unlike ReadNumber alone, demands the full digit count, so "2024-3-05" is refused.
  auto fixed = [&](int digits, int& out) {
    if (s.size() - pos < size_t(digits)) return false;
    size_t start = pos;
    return ReadNumber(s, pos, digits, out) && pos - start == size_t(digits);
  };
  auto lit = [&](char c) {
    if (pos < s.size() && s[pos] == c) {
      ++pos;
      return true;
    }
    return false;
  };
  if (!fixed(4, d.year) || !lit('-') || !fixed(2, d.month) || !lit('-') || !fixed(2, d.day)) return std::nullopt;
  if (pos == s.size()) return d.IsValid() ? std::optional(d) : std::nullopt;
  if (!lit('T') && !lit(' ')) return std::nullopt;
  if (!fixed(2, d.hour) || !lit(':') || !fixed(2, d.minute)) return std::nullopt;
  if (lit(':')) {
    if (!fixed(2, d.second)) return std::nullopt;
    if (lit('.') || lit(',')) {
      int digits = 0;
      // The first decimal is worth 1000000 ticks and each later one a tenth of that: ".123" adds
      // 1230000. Digits after the seventh are skipped without rounding.
      long scale = 1000000;
      while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
        if (digits < 7) {
          d.ticks += int((s[pos] - '0') * scale);
          scale /= 10;
        }
        ++pos;
        ++digits;
      }
      if (digits == 0) return std::nullopt;
    }
  }
  // Without a zone the fields are returned as read, with no conversion. Past this point s[pos]
  // exists.
  if (pos == s.size()) return d.IsValid() ? std::optional(d) : std::nullopt;
  int offsetMinutes = 0;
  if (lit('Z')) {
  } else if (s[pos] == '+' || s[pos] == '-') {
    int sign = s[pos++] == '-' ? -1 : 1, oh = 0, om = 0;
    if (!fixed(2, oh)) return std::nullopt;
    // The colon is optional: "+05:30" and "+0530" both give 330 minutes, and "+05" gives 300.
    if (lit(':') || (pos < s.size())) {
      if (!fixed(2, om)) return std::nullopt;
    }
    if (oh > 23 || om > 59) return std::nullopt;
    offsetMinutes = sign * (oh * 60 + om);
  } else {
    return std::nullopt;
  }
  if (pos != s.size() || !d.IsValid()) return std::nullopt;
  // The offset is subtracted to reach UTC: 10:00+02:00 is 08:00 UTC. 'Z' leaves the offset at 0
  // but still goes through the conversion to local time.
  DateTime utc = d + TimeSpan{-int64_t(offsetMinutes) * 60 * TimeSpan::kTicksPerSecond};
  return LocalClock::UtcToLocal(utc);
}

}  // namespace sf
