#pragma once
// How far apart two pictures look, for tests that hold things a player must tell apart
// (weapon kinds' icons, placed weapons).
#include <algorithm>
#include <cstdlib>

#include "platform/render/PictureRaster.h"

namespace sf::test {

/// The share of pixels in which two pictures, painted in a square of `side` pixels,
/// differ plainly (by more than a sixth of the full range in a colour channel or in
/// cover).
inline double ShareApart(const Picture& a, const Picture& b, int side) {
  PixelImage pa = RasterizePicture(a, side, side), pb = RasterizePicture(b, side, side);
  int apart = 0;
  for (size_t i = 0; i < pa.rgba.size(); i += 4) {
    int most = 0;
    for (size_t c = 0; c < 4; ++c) most = std::max(most, std::abs(int(pa.rgba[i + c]) - int(pb.rgba[i + c])));
    if (most > 42) ++apart;
  }
  return double(apart) / double(pa.rgba.size() / 4);
}

}  // namespace sf::test
