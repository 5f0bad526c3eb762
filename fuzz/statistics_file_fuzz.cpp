// libFuzzer target for the statistics file reader: any bytes either read as statistics
// that write back to the same statistics, or are refused with a reason; nothing
// crashes, hangs or grows past its bounds. Built by scripts/fuzz-statistics only,
// never by the normal build.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "persistence/StatisticsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto read = sf::StatisticsFile::FromBytes(std::span<const uint8_t>(data, size), &error);
  if (!read) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  if (read->recent.size() > sf::PlayStatistics::kRecentCount || read->history.size() > sf::PlayStatistics::kHistoryCount ||
      read->resetTimes.size() > sf::PlayStatistics::kResetMarks)
    __builtin_trap();
  // What was accepted writes back as statistics that read the same.
  auto again = sf::StatisticsFile::FromBytes(sf::StatisticsFile::ToBytes(*read), &error);
  if (!again || !(*again == *read)) __builtin_trap();
  // Counting on from what was read stays within the bounds.
  again->Played(1, 1, 1);
  again->PrestigeReset(1);
  return 0;
}
