#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace sf {

/// An RGBA picture in memory, 8 bits a channel, rows from the top, straight (not
/// premultiplied) alpha.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  PixelImage() = default;
  PixelImage(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
  bool Empty() const { return width <= 0 || height <= 0; }
  uint8_t* At(int x, int y) { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
  const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
  /// The pixel as a colour (black outside the picture).
  Color ColorAt(int x, int y) const;
  /// Paints `c` over the pixel with `coverage` (0 to 1) of its alpha.
  void BlendOver(int x, int y, Color c, float coverage);

  /// Writes a PNG file (uncompressed deflate: large but needs no library). Returns
  /// false, with `error` set, when the file cannot be written.
  bool WritePng(const std::filesystem::path& file, std::string* error = nullptr) const;
  /// The PNG file's bytes.
  std::vector<uint8_t> EncodePng() const;
  /// Reads a PNG as written by EncodePng (8-bit RGBA, stored deflate blocks); false for
  /// anything else.
  static bool DecodeStoredPng(const std::vector<uint8_t>& bytes, PixelImage& out);
};

}  // namespace sf
