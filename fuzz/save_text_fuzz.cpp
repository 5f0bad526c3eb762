// libFuzzer target for the save import text ("Paste save", `save import`). The first
// byte chooses what the rest is: the text as pasted, or save bytes wrapped in a valid
// header and checksum, so the mutations also reach the save reader through the text.
// Built by scripts/fuzz-save-text only, never by the normal build.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "persistence/SaveText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::span<const uint8_t> rest(data + 1, size - 1);
  std::string text = data[0] & 1 ? sf::SaveText::Encode(rest)
                                 : std::string(reinterpret_cast<const char*>(rest.data()), rest.size());
  auto decoded = sf::SaveText::Decode(text);
  if (!decoded) {
    if (decoded.error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  // An accepted text holds a save that reads, and whose text reads back the same.
  (void)sf::DescribeSave(decoded.save->data);
  auto again = sf::SaveText::Decode(sf::SaveText::Encode(decoded.bytes));
  if (!again || again.bytes != decoded.bytes) __builtin_trap();
  // Compared as written (a NaN member is never == itself).
  if (*again.save->data.ToBytes().value != *decoded.save->data.ToBytes().value) __builtin_trap();
  return 0;
}
