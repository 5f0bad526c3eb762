// libFuzzer target for the save reader: any bytes go through the NRBF parser and the
// SaveData checks. Built by scripts/fuzz-save only, never by the normal build.
#include <cstddef>
#include <cstdint>
#include <span>

#include "persistence/SaveData.h"
#include "platform/nrbf/NrbfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  auto loaded = sf::SaveData::FromBytes(bytes);
  if (loaded) {
    // What we read must write back and read again to the same record.
    auto again = loaded.value->data.ToBytes();
    if (!again) __builtin_trap();
    auto reread = sf::SaveData::FromBytes(*again.value);
    if (!reread || !reread.value->repairs.empty()) __builtin_trap();
    const auto& a = loaded.value->data;
    const auto& b = reread.value->data;
    auto bytesA = a.ToBytes(), bytesB = b.ToBytes();
    if (*bytesA.value != *bytesB.value) __builtin_trap();
  }
  return 0;
}
