#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/PlayStatistics.h"
#include "platform/base/Storage.h"

namespace sf {

/// The player's statistics in "statistics.json" beside the save, never inside it: the
/// save record stays as it is. Written by the save writer with the save's durability.
///
/// Reading is strict: every field is required and checked (its type, a finite amount
/// of 0 or more, a list of the right length or under its bound). A file that fails any
/// check is not half read: the statistics start fresh, and the file is moved aside so
/// nothing is lost silently.
class StatisticsFile {
 public:
  static constexpr std::string_view kFileName = "statistics.json";
  /// A file of every list full is about 30 KB; anything far past that is not ours.
  static constexpr size_t kMaxBytes = 512 << 10;
  static constexpr int kVersion = 1;
  static constexpr std::string_view kPlayerMessage =
      "Your statistics could not be read. They start afresh; the old file was kept.";

  /// The statistics as the file's bytes.
  static std::vector<uint8_t> ToBytes(const PlayStatistics& statistics);
  /// The statistics in `bytes`, or nothing with `error` saying what is wrong.
  static std::optional<PlayStatistics> FromBytes(std::span<const uint8_t> bytes, std::string* error = nullptr);

  struct LoadResult {
    PlayStatistics statistics;  ///< fresh when the file was missing or unreadable
    /// For the player when the file could not be read (empty otherwise).
    std::string message;
    /// For the log: what was wrong and where the file was kept.
    std::string logNote;
  };
  /// Reads the file in `storage`; a missing file is fresh statistics with no message.
  static LoadResult Load(Storage& storage);
  static Storage::Status Write(Storage& storage, std::span<const uint8_t> bytes, Storage::Flush flush = Storage::Flush::Yes);
};

}  // namespace sf
