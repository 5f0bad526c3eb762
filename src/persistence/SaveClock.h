#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/DateTime.h"
#include "platform/base/DateTimeFormat.h"

namespace sf {

/// The local date and time a save is stamped with, and its text form (the device's
/// general date-and-time form). Tests give a clock of their own.
class SaveClock {
 public:
  explicit SaveClock(LocalClock clock = LocalClock{}, DateTimeFormat format = DateTimeFormat::Invariant())
      : clock_(std::move(clock)), format_(std::move(format)) {}

  DateTime Now() const { return clock_.Now(); }
  std::string Format(const DateTime& t) const { return format_.Format(t); }
  /// A stamp read back; nothing when the text is not a date this format reads.
  std::optional<DateTime> Read(std::string_view text) const { return format_.Parse(text); }
  /// Seconds (with fractions) from the stamp `text` to now; nothing when the text
  /// cannot be read back.
  std::optional<double> SecondsSince(std::string_view text) const {
    auto then = Read(text);
    if (!then) return std::nullopt;
    return (Now() - *then).TotalSeconds();
  }

 private:
  LocalClock clock_;
  DateTimeFormat format_;
};

}  // namespace sf
