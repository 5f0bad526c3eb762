/*
 * Turns save bytes into a header line plus base64 text, and back again. Encode writes the byte
 * count and CRC-32 that Decode later holds the text against. Decode goes from cheap checks to
 * costly ones: total size, header, base64 body, count, checksum, and only then
 * SaveData::FromBytes. The first check that fails ends the work through Refuse, whose result
 * carries a reason and no save. DescribeSave separately summarizes a record for the player.
 */
#include "persistence/SaveText.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "persistence/SaveFile.h"
#include "services/Texts.h"

namespace sf {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kLineLength = 76;

// Each entry is the CRC effect of one byte, worked out bit by bit from the low end. Entry 128
// shows it: seven shifts bring its only set bit down to 1, and the eighth step yields 0xEDB88320
// itself.
std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

int Sextet(char c) {
  size_t at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : int(at);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

/// The next word of `s` (up to a space or tab), taken off its front.
std::string_view NextWord(std::string_view& s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  size_t end = 0;
  while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
  std::string_view word = s.substr(0, end);
  s.remove_prefix(end);
  return word;
}

// Accepts the word only if the number uses all of it: "12x", an empty word and a value too large
// for T all fail. from_chars skips no leading space and takes no plus sign.
template <typename T>
bool ParseWhole(std::string_view word, T& value, int base) {
  if (word.empty()) return false;
  auto [end, err] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  return err == std::errc() && end == word.data() + word.size();
}

SaveText::Decoded Refuse(std::string why) {
  SaveText::Decoded d;
  d.error = std::move(why);
  return d;
}

}  // namespace

uint32_t SaveText::Crc32(std::span<const uint8_t> bytes) {
  // Built once, on the first call, and shared by all later ones.
  static const std::array<uint32_t, 256> table = MakeCrcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string SaveText::Encode(std::span<const uint8_t> bytes) {
  char crc[9];
  std::snprintf(crc, sizeof crc, "%08x", Crc32(bytes));
  std::string text = std::string(kMagic) + " " + std::to_string(kVersion) + " " + std::to_string(bytes.size()) +
                     " " + crc + "\n";
  std::string body;
  // Three bytes become four characters of 6 bits each, and missing bytes count as zero bits marked
  // by '='. The single byte 0x4D gives the chunk 0x4D0000, whose top sextets are 19 and 16, so the
  // text is "TQ==".
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t chunk = uint32_t(bytes[i]) << 16;
    if (i + 1 < bytes.size()) chunk |= uint32_t(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
    body += kAlphabet[(chunk >> 18) & 63];
    body += kAlphabet[(chunk >> 12) & 63];
    body += i + 1 < bytes.size() ? kAlphabet[(chunk >> 6) & 63] : '=';
    body += i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '=';
  }
  for (size_t i = 0; i < body.size(); i += kLineLength) text += body.substr(i, kLineLength) + "\n";
  return text;
}

SaveText::Decoded SaveText::Decode(std::string_view text) {
  if (text.size() > kMaxTextBytes) return Refuse("the text is far too long to be a save");
  text = Trim(text);
  if (text.empty()) return Refuse("there is no text");
  size_t lineEnd = text.find('\n');
  // Trimming also drops the '\r' left when the text passed through a system that ends lines with
  // "\r\n".
  std::string_view header = Trim(text.substr(0, lineEnd));
  std::string_view rest = lineEnd == std::string_view::npos ? std::string_view{} : text.substr(lineEnd + 1);

  std::string_view words = header;
  if (NextWord(words) != kMagic) return Refuse("it is not a Shrinkfall save text (its first line is not a save header)");
  int version = 0;
  if (!ParseWhole(NextWord(words), version, 10)) return Refuse("its header has no format number");
  if (version != kVersion)
    return Refuse("it was made by another version of the game (save text format " + std::to_string(version) + ")");
  size_t count = 0;
  uint32_t crc = 0;
  std::string_view crcWord;
  // The checksum word is kept as it is parsed so its length can be tested afterwards: it must be
  // exactly 8 digits, as Encode pads it. Anything left after it also spoils the header.
  if (!ParseWhole(NextWord(words), count, 10) || !ParseWhole(crcWord = NextWord(words), crc, 16) ||
      crcWord.size() != 8 || !Trim(words).empty())
    return Refuse("its header is damaged");
  // Must come before the reserve below, which would otherwise allocate whatever size the text
  // claims.
  if (count == 0 || count > SaveFile::kMaxBytes) return Refuse("its header gives an impossible size");

  // The base64 body: line breaks and spaces between the characters are ignored.
  std::vector<uint8_t> bytes;
  bytes.reserve(count);
  uint32_t chunk = 0;
  int sextets = 0, padding = 0;
  for (char c : rest) {
    if (IsSpace(c)) continue;
    if (c == '=') {
      // Padding can stand only in the third or fourth place of a group. This also refuses a
      // further '=' after a finished group, so padding never exceeds 2.
      if (sextets < 2) return Refuse("the text is damaged (a misplaced '=')");
      ++padding;
      chunk <<= 6;
      ++sextets;
    } else {
      int v = Sextet(c);
      if (v < 0) return Refuse(std::string("the text is damaged (the character '") + c + "' has no place in it)");
      // The padding count is never reset, so once a '=' is seen no data character may follow,
      // whether in the same group or a later one.
      if (padding) return Refuse("the text is longer than its header says (characters after its end)");
      chunk = (chunk << 6) | uint32_t(v);
      ++sextets;
    }
    if (sextets == 4) {
      // Padding shifted in zero bits, so the real bytes sit in the same places as in a full group.
      // "TQ==" has padding 2 and yields just the top byte, 0x4D.
      bytes.push_back(uint8_t(chunk >> 16));
      if (padding < 2) bytes.push_back(uint8_t(chunk >> 8));
      if (padding < 1) bytes.push_back(uint8_t(chunk));
      // Checked after each group, so an overlong body stops within a few bytes of the declared
      // count.
      if (bytes.size() > count) return Refuse("the text is longer than its header says");
      chunk = 0;
      sextets = 0;
    }
  }
  if (sextets != 0) return Refuse("the text is cut short");
  if (bytes.size() < count)
    return Refuse("the text is cut short (" + std::to_string(bytes.size()) + " of " + std::to_string(count) +
                  " bytes)");
  if (bytes.size() > count) return Refuse("the text is longer than its header says");
  if (Crc32(bytes) != crc) return Refuse("the text is damaged (its checksum does not match)");

  auto loaded = SaveData::FromBytes(bytes);
  if (!loaded) return Refuse("it holds no valid save: " + loaded.error.Message());
  Decoded d;
  d.save = std::move(*loaded.value);
  d.bytes = std::move(bytes);
  return d;
}

std::string DescribeSave(const SaveData& save) {
  // Level 0 already has one course open, so level 3 means 4. The clamp keeps the figure within
  // 1..kLevelCount, because a decoded record has not been through SaveRepair.
  int open = std::clamp(save.prestigeUpgrade1Level, 0, kLevelCount - 1) + 1;
  int armed = int(std::count_if(save.weaponLevel.begin(), save.weaponLevel.end(), [](int32_t w) { return w >= 0; }));
  std::string when = save.curDateTime.empty() ? "unknown" : save.curDateTime;
  return "Money: $" + MoneyText(save.money) + "\nPrestige points: " + CompactAmountText(save.prestigePointsCurrent) +
         "\nCourses open: " + std::to_string(open) + " (" + std::to_string(armed) + " with weapons)" +
         "\nSaved: " + when;
}

}  // namespace sf
