/*
 * Holds the pixel operations of an in-memory RGBA image and a small PNG writer and reader that
 * need no compression library. BlendOver composites colours into the buffer, EncodePng wraps the
 * buffer in PNG chunks, and WritePng saves those bytes. DecodeStoredPng walks the same layout
 * backwards, sharing the signature and the checksum code with the encoder, so a change to the
 * written format must be matched there.
 */
#include "platform/render/PixelImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>

namespace sf {

namespace {

// The lookup table is built once, on the first call. Since the value is inverted on entry and
// exit, passing an earlier result as crc continues it over further bytes.
uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
  return ~crc;
}

// PNG stores its integers with the highest byte first, whatever the machine's own order.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

uint32_t Get32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// The length counts the data alone, while the checksum covers type and data but not the length;
// start is therefore taken after the length is written.
void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  Put32(out, uint32_t(data.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, Crc32(out.data() + start, out.size() - start));
}

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

}  // namespace

Color PixelImage::ColorAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Black();
  const uint8_t* p = At(x, y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Composites with straight alpha. Half-covered white over opaque black gives 128 in each colour
// channel; over a clear pixel the colour stays 255 and only alpha becomes 128.
void PixelImage::BlendOver(int x, int y, Color c, float coverage) {
  if (x < 0 || y < 0 || x >= width || y >= height || coverage <= 0) return;
  uint8_t* p = At(x, y);
  float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
  float da = p[3] / 255.0f;
  float oa = sa + da * (1 - sa);
  // A fully clear result has no defined colour, and the division by oa below would fail.
  if (oa <= 0) return;
  const float src[3] = {c.r, c.g, c.b};
  for (int i = 0; i < 3; ++i) {
    float d = p[i] / 255.0f;
    float o = (src[i] * sa + d * da * (1 - sa)) / oa;
    p[i] = uint8_t(std::lround(std::clamp(o, 0.0f, 1.0f) * 255));
  }
  p[3] = uint8_t(std::lround(oa * 255));
}

std::vector<uint8_t> PixelImage::EncodePng() const {
  std::vector<uint8_t> out(kSignature, kSignature + 8);
  std::vector<uint8_t> ihdr;
  Put32(ihdr, uint32_t(width));
  Put32(ihdr, uint32_t(height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
  Chunk(out, "IHDR", ihdr);

  // Raw scanlines, each led by filter type 0, in stored deflate blocks of <= 65535.
  std::vector<uint8_t> raw;
  // Each row takes one filter byte plus four bytes per pixel, so a 10 x 10 image makes 410 raw
  // bytes.
  size_t row = size_t(width) * 4;
  raw.reserve((row + 1) * size_t(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), rgba.begin() + long(row * size_t(y)), rgba.begin() + long(row * size_t(y + 1)));
  }
  std::vector<uint8_t> z{0x78, 0x01};
  size_t pos = 0;
  // The body runs at least once, so even empty data gets the final block a deflate stream needs.
  // 100000 bytes would become blocks of 65535 and 34465.
  do {
    size_t n = std::min<size_t>(65535, raw.size() - pos);
    bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);
    // A stored block gives its length low byte first, followed by the bitwise complement, unlike
    // the big-endian chunk fields.
    z.push_back(uint8_t(n & 0xff));
    z.push_back(uint8_t(n >> 8));
    z.push_back(uint8_t(~n & 0xff));
    z.push_back(uint8_t((~n >> 8) & 0xff));
    z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
    pos += n;
  } while (pos < raw.size());
  // The zlib stream ends with the Adler-32 of the uncompressed bytes, filter bytes included.
  // Reducing at each step keeps both sums far below overflow.
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Put32(z, (b << 16) | a);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  return out;
}

bool PixelImage::WritePng(const std::filesystem::path& file, std::string* error) const {
  std::vector<uint8_t> bytes = EncodePng();
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  if (f) f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // One test covers both failures, since a stream that did not open skips the write and is still
  // in a failed state here.
  if (!f) {
    if (error) *error = "cannot write " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

// Use out only when this returns true; the row filters are checked while the pixels are being
// copied into it.
bool PixelImage::DecodeStoredPng(const std::vector<uint8_t>& bytes, PixelImage& out) {
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
  size_t pos = 8;
  int w = 0, h = 0;
  std::vector<uint8_t> z;
  // Twelve bytes are the least a chunk can take: length, type and checksum of four each, with no
  // data.
  while (pos + 12 <= bytes.size()) {
    uint32_t len = Get32(&bytes[pos]);
    if (pos + 12 + len > bytes.size()) return false;
    std::string type(reinterpret_cast<const char*>(&bytes[pos + 4]), 4);
    const uint8_t* d = &bytes[pos + 8];
    if (Crc32(&bytes[pos + 4], len + 4) != Get32(d + len)) return false;
    if (type == "IHDR") {
      if (len != 13 || d[8] != 8 || d[9] != 6 || d[12] != 0) return false;
      w = int(Get32(d)), h = int(Get32(d + 4));
    } else if (type == "IDAT") {
      // Data chunks are joined before unpacking, so a stream split over several of them also
      // reads.
      z.insert(z.end(), d, d + len);
    }
    pos += 12 + len;
  }
  // Also catches a file without a header chunk, as w and h are then still 0. The size limit
  // applies before any pixel memory is allocated.
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384 || z.size() < 2) return false;
  std::vector<uint8_t> raw;
  size_t p = 2;
  for (bool last = false; !last;) {
    // The two bits tested hold the block type, where zero means stored; the five bytes are that
    // flag byte, the length and its complement.
    if (p + 5 > z.size() || (z[p] & 6) != 0) return false;  // stored blocks only
    last = z[p] & 1;
    size_t n = z[p + 1] | size_t(z[p + 2]) << 8;
    p += 5;
    if (p + n > z.size()) return false;
    raw.insert(raw.end(), z.begin() + long(p), z.begin() + long(p + n));
    p += n;
  }
  size_t row = size_t(w) * 4;
  // The exact size match keeps the row copies below within raw.
  if (raw.size() != (row + 1) * size_t(h)) return false;
  out = PixelImage(w, h);
  for (int y = 0; y < h; ++y) {
    // Rows are copied as they are, so a row stored with any other filter is refused.
    if (raw[(row + 1) * size_t(y)] != 0) return false;
    std::memcpy(out.At(0, y), &raw[(row + 1) * size_t(y) + 1], row);
  }
  return true;
}

}  // namespace sf
