/*
 * Reads integers, strings and characters from a byte span, with Need testing the bytes left before
 * the cursor moves. A failed read records its reason through Fail, and from then on Need refuses
 * further reads, so the first error is the one reported. Text goes through one UTF-8 check, shared
 * by the strings, Char and FindInvalidUtf8.
 */
#include "platform/nrbf/ByteReader.h"

namespace sf::nrbf {

namespace {
/// Length of the UTF-8 sequence starting at `s[i]`, or 0 if it is not valid.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
  auto b = [&](size_t k) { return uint8_t(s[i + k]); };
  uint8_t c = b(0);
  if (c < 0x80) return 1;
  // Continuation bytes (0x80 to 0xBF) cannot start a sequence, and 0xC0 and 0xC1 could only start
  // overlong forms, so both give 0.
  size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
  if (n == 0 || c > 0xF4 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((b(k) & 0xC0) != 0x80) return 0;
  if (n == 3 && c == 0xE0 && b(1) < 0xA0) return 0;  // overlong
  if (n == 3 && c == 0xED && b(1) >= 0xA0) return 0; // surrogate half
  if (n == 4 && c == 0xF0 && b(1) < 0x90) return 0;  // overlong
  if (n == 4 && c == 0xF4 && b(1) >= 0x90) return 0; // above U+10FFFF
  return n;
}
}  // namespace

size_t FindInvalidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    size_t n = Utf8SequenceLength(text, i);
    // This is where the bad sequence starts: for the bytes 61 E2 41 the result is 1.
    if (n == 0) return i;
    i += n;
  }
  return std::string_view::npos;
}

bool ByteReader::Fail(std::string what, size_t offset) {
  if (!failed_) {
    failed_ = true;
    error_ = Error{std::move(what), offset};
  }
  return false;
}

bool ByteReader::Need(size_t n, std::string_view what) {
  if (failed_) return false;
  // Compared with what is left, not as pos_ + n, which could overflow for a huge n.
  if (Remaining() < n)
    return Fail("the stream ends inside " + std::string(what) + " (" + std::to_string(n) +
                " bytes needed, " + std::to_string(Remaining()) + " left)");
  return true;
}

bool ByteReader::U8(uint8_t& v, std::string_view what) {
  if (!Need(1, what)) return false;
  v = bytes_[pos_++];
  return true;
}

bool ByteReader::I32(int32_t& v, std::string_view what) {
  uint64_t bits = 0;
  if (!Bits(4, bits, what)) return false;
  v = int32_t(uint32_t(bits));
  return true;
}

bool ByteReader::Bits(size_t size, uint64_t& v, std::string_view what) {
  if (!Need(size, what)) return false;
  v = 0;
  for (size_t i = 0; i < size; ++i) v |= uint64_t(bytes_[pos_ + i]) << (8 * i);
  pos_ += size;
  return true;
}

bool ByteReader::Skip(size_t n, std::string_view what) {
  if (!Need(n, what)) return false;
  pos_ += n;
  return true;
}

bool ByteReader::LengthPrefixedString(std::string& out, size_t maxBytes, std::string_view what) {
  size_t start = pos_;
  uint32_t length = 0;
  for (int i = 0;; ++i) {
    uint8_t b = 0;
    if (!U8(b, what)) return false;
    if (i == 4 && (b & 0x80))
      return Fail("the length of " + std::string(what) + " is longer than 5 bytes", start);
    // The fifth byte supplies bits 28 and up, so only its lowest three bits fit in a 31-bit
    // length.
    if (i == 4 && b > 0x07)
      return Fail("the length of " + std::string(what) + " does not fit in 31 bits", start);
    length |= uint32_t(b & 0x7F) << (7 * i);
    if (!(b & 0x80)) break;
  }
  if (length > maxBytes)
    return Fail(std::string(what) + " is " + std::to_string(length) + " bytes long, more than the " +
                    std::to_string(maxBytes) + " allowed",
                start);
  if (!Need(length, what)) return false;
  std::string_view text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
  if (size_t bad = FindInvalidUtf8(text); bad != std::string_view::npos)
    return Fail(std::string(what) + " is not valid UTF-8", pos_ + bad);
  out.assign(text);
  pos_ += length;
  return true;
}

bool ByteReader::Char(std::string_view what) {
  if (!Need(1, what)) return false;
  // Looking at up to four bytes lets a four-byte sequence be recognised and refused, as it would
  // need two UTF-16 units.
  size_t avail = Remaining() < 4 ? Remaining() : 4;
  std::string_view s(reinterpret_cast<const char*>(bytes_.data() + pos_), avail);
  size_t n = Utf8SequenceLength(s, 0);
  if (n == 0 || n == 4) return Fail(std::string(what) + " is not one valid UTF-8 character");
  pos_ += n;
  return true;
}

}  // namespace sf::nrbf
