#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/SaveData.h"

namespace sf {

/// A save as text that survives a clipboard, a chat message or an e-mail: the bytes of
/// "data.save" in base64 behind a one-line header that names the format, the byte count
/// and a CRC-32 of the bytes:
///
///     shrinkfall-save 1 1893 5a1f03c2
///     AAEAAAD/////AQAAAAAAAAAMAgAAAE...   (76 characters a line)
///
/// Reading is strict: the header, the count and the checksum must all agree before the
/// bytes go to the save reader, so a text cut short or altered by one character is
/// refused with a reason instead of reaching the game.
class SaveText {
 public:
  static constexpr std::string_view kMagic = "shrinkfall-save";
  static constexpr int kVersion = 1;
  /// Nothing longer is a save text (a save is at most SaveFile::kMaxBytes).
  static constexpr size_t kMaxTextBytes = 2u << 20;

  static std::string Encode(std::span<const uint8_t> bytes);

  struct Decoded {
    std::optional<SaveData::Loaded> save;  ///< none: refused, see `error`
    std::vector<uint8_t> bytes;            ///< the save stream, when `save` is set
    std::string error;                     ///< why the text was refused, for the player
    explicit operator bool() const { return save.has_value(); }
  };
  /// Checks the text and reads the save it holds. Whitespace around the text and
  /// line breaks inside the base64 are ignored; nothing else is.
  static Decoded Decode(std::string_view text);

  /// CRC-32 (the polynomial of zip and PNG) of `bytes`.
  static uint32_t Crc32(std::span<const uint8_t> bytes);
};

/// What a save holds, in a few lines for the player to confirm an import: money,
/// prestige points, courses open and when it was saved.
std::string DescribeSave(const SaveData& save);

}  // namespace sf
