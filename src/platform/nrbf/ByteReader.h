#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/nrbf/NrbfTypes.h"

namespace sf::nrbf {

/// A bounds-checked little-endian cursor over a byte buffer. Every read checks the
/// bytes that remain; the first failure is kept (with its offset) and every later read
/// fails too, so callers may test once after a group of reads.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Offset() const { return pos_; }
  size_t Remaining() const { return bytes_.size() - pos_; }
  bool Failed() const { return failed_; }
  const Error& GetError() const { return error_; }

  bool U8(uint8_t& v, std::string_view what);
  bool I32(int32_t& v, std::string_view what);
  /// `size` bytes (1, 2, 4 or 8), zero-extended.
  bool Bits(size_t size, uint64_t& v, std::string_view what);
  bool Skip(size_t n, std::string_view what);
  /// A length-prefixed string: 7-bit varint byte count (at most 5 bytes, fits an int32),
  /// then that many bytes of strict UTF-8, at most `maxBytes`.
  bool LengthPrefixedString(std::string& out, size_t maxBytes, std::string_view what);
  /// Checks one UTF-16 character's worth of UTF-8 (1 to 3 bytes, no surrogate).
  bool Char(std::string_view what);

  /// Records a failure at `offset` (the first one wins). Always returns false.
  bool Fail(std::string what, size_t offset);
  bool Fail(std::string what) { return Fail(std::move(what), pos_); }

 private:
  bool Need(size_t n, std::string_view what);

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  bool failed_ = false;
  Error error_;
};

/// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. Returns the
/// index of the first bad byte, or npos.
size_t FindInvalidUtf8(std::string_view text);

}  // namespace sf::nrbf
