// Time to build one save record, serialize it and write it, without and with the flush
// to disk. The game saves once a second on the main loop, so this must stay far below
// a frame (16 ms).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "persistence/SaveData.h"
#include "persistence/SaveFile.h"
#include "platform/base/DateTimeFormat.h"
#include "platform/base/Storage.h"

namespace {

sf::SaveData Build(int i, const sf::LocalClock& clock, const sf::DateTimeFormat& format) {
  sf::SaveData s;
  s.money = 1e6 + i;
  s.prestigePointsTotal = 120;
  s.prestigeValueBoost = 100;
  for (int k = 0; k < sf::SaveData::kLevels; ++k) {
    s.levelUpgrades1[k] = k + i % 7;
    s.weaponLevel[k] = k % 3 ? k : -1;
    s.levelIncomeCounts[k] = 1234.5 * k;
    s.weaponDamages[k] = 9.9e9 / (k + 1);
  }
  for (int k = 0; k < sf::SaveData::kWeaponSpots; ++k) s.weaponAssignments[k] = (k + i) % 2;
  s.curDateTime = format.Format(clock.Now());
  s.curIncome = 0.02;
  return s;
}

double MedianMicros(int runs, sf::SaveFile& file, sf::Storage::Flush flush) {
  sf::LocalClock clock;
  auto format = sf::DateTimeFormat::FromLocale();
  std::vector<double> us;
  for (int i = 0; i < runs; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    sf::SaveData s = Build(i, clock, format);
    if (!file.Save(s, flush)) {
      std::fprintf(stderr, "save_bench: the save failed\n");
      std::exit(1);
    }
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(us.begin(), us.end());
  return us[us.size() / 2];
}

/// Building and serializing only, no file: what the save costs before the disk.
double SerializeMicros(int runs) {
  sf::LocalClock clock;
  auto format = sf::DateTimeFormat::FromLocale();
  size_t total = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) total += Build(i, clock, format).ToBytes().value->size();
  double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / runs;
  return total ? us : -1;
}

/// Reading one save back (the start-up load), from memory.
double LoadMicros(int runs) {
  sf::LocalClock clock;
  auto bytes = *Build(1, clock, sf::DateTimeFormat::Invariant()).ToBytes().value;
  int ok = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) ok += bool(sf::SaveData::FromBytes(bytes));
  double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / runs;
  return ok == runs ? us : -1;
}

}  // namespace

int main() {
  char tmpl[] = "/tmp/shrinkfall-save-bench-XXXXXX";
  if (!mkdtemp(tmpl)) return 1;
  sf::Storage storage(tmpl);
  sf::SaveFile file(storage);
  MedianMicros(50, file, sf::Storage::Flush::No);  // warm up
  double fast = MedianMicros(2000, file, sf::Storage::Flush::No);
  double durable = MedianMicros(200, file, sf::Storage::Flush::Yes);
  std::printf("save size %zu bytes, medians of 2000 and 200 saves\n", storage.Read("data.save", 1 << 20).bytes.size());
  std::printf("RESULT save_serialize_us %.2f us\n", SerializeMicros(20000));
  std::printf("RESULT load_parse_us %.2f us\n", LoadMicros(20000));
  std::printf("RESULT save_us %.1f us\n", fast);
  std::printf("RESULT save_durable_us %.1f us\n", durable);
  std::filesystem::remove_all(tmpl);
  return 0;
}
