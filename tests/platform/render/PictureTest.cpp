/*
 * Checks how pictures and lines are described, painted and stored: loading from JSON, bounds and
 * hashes, rasterized pixels, PNG encoding and the cells of a line sheet. Loading tests go through
 * a scene, while the raster, image and cell tests call the classes directly. Raster results carry
 * a clear frame one pixel wide, so pixel coordinates in those tests are shifted by one.
 */
#include <gtest/gtest.h>

#include "platform/EngineTestSupport.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/PictureRaster.h"
#include "platform/render/PixelImage.h"
#include "platform/render/SpriteRenderer.h"

using namespace sf;
using namespace sf::test;
using nlohmann::json;

TEST(Picture, InlineSpriteShapeKeepsItsColourAsTheTint) {
  Engine e;
  LoadScene(e, json::parse(R"({"objects": [{"name": "A", "components": [
      {"type": "SpriteRenderer", "shape": "roundedBox", "size": [2, 1], "color": "#ff0000", "outlineWidth": 0.1}]}]})"));
  auto& s = *e.GetScene().Find("A")->GetComponent<SpriteRenderer>();
  ASSERT_EQ(s.picture.parts.size(), 1u);
  EXPECT_EQ(s.picture.parts[0].shape, SpriteShape::RoundedBox);
  // The JSON colour goes to the renderer's tint and the part stays white, so the red is held in
  // one place.
  EXPECT_EQ(s.picture.parts[0].color, Color::White());
  EXPECT_EQ(s.color, (Color{1, 0, 0, 1}));
}

TEST(Picture, ListOfPartsLoadsWithBoundsOverAllParts) {
  Engine e;
  LoadScene(e, json::parse(R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "picture": [
      {"shape": "box", "size": [2, 1]},
      {"shape": "circle", "size": [1, 1], "offset": [1.5, 0], "color": "#00ff00"}]}]}]})"));
  auto& s = *e.GetScene().Find("A")->GetComponent<SpriteRenderer>();
  Bounds2 b = s.picture.GetBounds();
  EXPECT_FLOAT_EQ(b.min.x, -1);
  // The circle reaches 1.5 + 0.5 = 2, past the box's right edge at 1.
  EXPECT_FLOAT_EQ(b.max.x, 2);
  EXPECT_FLOAT_EQ(b.max.y, 0.5f);
  EXPECT_FALSE(s.picture.IsRotationInvariant());
}

TEST(Picture, EqualPicturesHashEqualAndAnyChangeChangesTheHash) {
  Picture a = Picture::Single({});
  Picture b = a;
  EXPECT_EQ(a.Hash(), b.Hash());
  b.parts[0].color.g = 0.5f;
  EXPECT_NE(a.Hash(), b.Hash());
  // Made equal again first, so the size is the one difference the next check sees.
  b = a;
  b.parts[0].size.x = 2;
  EXPECT_NE(a.Hash(), b.Hash());
}

TEST(PictureRaster, PaintsShapesWithOutlinesInsideTheirEdge) {
  PicturePart ring;
  ring.shape = SpriteShape::Circle;
  ring.color = {0, 0, 1, 1};
  ring.outlineColor = {1, 0, 0, 1};
  ring.outlineWidth = 0.1f;
  PixelImage img = RasterizePicture(Picture::Single(ring), 40, 40);
  // 40 pixels of picture plus one clear pixel on each side.
  ASSERT_EQ(img.width, 42);
  EXPECT_EQ(img.ColorAt(21, 21), (Color{0, 0, 1, 1}));                 // fill in the middle
  EXPECT_EQ(img.ColorAt(21, 2), (Color{1, 0, 0, 1}));                  // outline at the rim
  EXPECT_EQ(img.At(1, 1)[3], 0);                                       // corner outside the circle
  EXPECT_EQ(img.At(0, 21)[3], 0);                                      // the clear frame
}

TEST(PictureRaster, StretchedRoundedBoxKeepsRoundCorners) {
  PicturePart box;
  box.shape = SpriteShape::RoundedBox;
  box.size = {1, 1};
  box.cornerRadius = 0.25f;
  PixelImage img = RasterizePicture(Picture::Single(box), 200, 50);
  // The radius follows the short side: 12.5 px. The corner pixel is clear, the middle
  // of the long edge is solid just 3 px in from the left.
  EXPECT_EQ(img.At(1, 1)[3], 0);
  EXPECT_EQ(img.At(4, 26)[3], 255);
  // Tells a round corner from a stretched one: a corner 50 px wide and 12.5 px high would leave
  // this pixel clear, while a round one ends at 12.5 px, well before x = 20.
  EXPECT_EQ(img.At(20, 2)[3], 255);
}

TEST(PixelImage, PngRoundTripsEveryPixel) {
  PixelImage img(70, 40);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      uint8_t* p = img.At(x, y);
      // Each channel follows its own formula, so swapped channels, rows or columns would not
      // compare equal.
      p[0] = uint8_t(x * 3), p[1] = uint8_t(y * 5), p[2] = uint8_t(x ^ y), p[3] = uint8_t(255 - x);
    }
  std::vector<uint8_t> png = img.EncodePng();
  PixelImage back;
  ASSERT_TRUE(PixelImage::DecodeStoredPng(png, back));
  EXPECT_EQ(back.width, 70);
  EXPECT_EQ(back.rgba, img.rgba);
  // The signature takes 8 bytes and the header chunk 25, so index 40 falls in the chunk after the
  // header.
  png[40] ^= 0xff;  // a damaged chunk fails its CRC
  EXPECT_FALSE(PixelImage::DecodeStoredPng(png, back));
}

TEST(PixelImage, LargeImagesSpanSeveralDeflateBlocks) {
  PixelImage img(300, 300);
  // Each row is a filter byte plus 1200 bytes of pixels, 360300 in all. A stored block holds at
  // most 65535, so at least six are needed and this last pixel travels in the final one.
  img.At(299, 299)[0] = 77;
  PixelImage back;
  ASSERT_TRUE(PixelImage::DecodeStoredPng(img.EncodePng(), back));
  EXPECT_EQ(back.At(299, 299)[0], 77);
}

TEST(LineRenderer, SelectCellPicksOneCellOfTheSheet) {
  LineRenderer l;
  l.sheet = LineSheet::Bolt;
  l.SelectCell(2);
  EXPECT_EQ(l.textureScale, (Vec2{0.25f, 1}));
  EXPECT_EQ(l.textureOffset, (Vec2{0.5f, 0}));
  // The sheet has four cells, so index 5 wraps round to cell 1 and the offset is 1 / 4.
  l.SelectCell(5);
  EXPECT_EQ(l.textureOffset, (Vec2{0.25f, 0}));
  l.SetPosition(9, {1, 1});  // outside the line: ignored
  EXPECT_EQ(l.PositionCount(), 0);
}

TEST(LineRenderer, LoadsWidthsColoursAndSheet) {
  Engine e;
  LoadScene(e, json::parse(R"({"objects": [{"name": "A", "position": [1, 0], "components": [{"type": "LineRenderer",
      "points": [[0, 0], [2, 0]], "startWidth": 0.2, "endWidth": 0.05, "color": "#ffcc00", "sheet": "bolt"}]}]})"));
  auto& l = *e.GetScene().Find("A")->GetComponent<LineRenderer>();
  EXPECT_EQ(l.sheet, LineSheet::Bolt);
  EXPECT_FLOAT_EQ(l.endWidth, 0.05f);
  // Points are local to the object: x = 2 plus the object's 1 gives 3.
  EXPECT_EQ(l.WorldPoints()[1], (Vec2{3, 0}));
  Engine bad;
  // An unknown sheet name makes the load throw instead of falling back to a default.
  EXPECT_THROW(LoadScene(bad, json::parse(R"({"objects": [{"name": "A", "components": [{"type": "LineRenderer", "sheet": "zigzag"}]}]})")),
               LoadError);
}
