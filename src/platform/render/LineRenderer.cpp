/*
 * Holds the points and look of a line and loads them from fields. Points are stored as given and
 * pass through the object's transform only when WorldPoints is called, unless they are already in
 * world space.
 */
#include "platform/render/LineRenderer.h"

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace sf {

int LineSheetCells(LineSheet sheet) { return sheet == LineSheet::Bolt ? 4 : 1; }

void LineRenderer::SetPosition(int i, Vec2 p) {
  // An index out of range is ignored; the list never grows here.
  if (i >= 0 && i < int(points.size())) points[size_t(i)] = p;
}

void LineRenderer::SelectCell(int cell) {
  int n = LineSheetCells(sheet);
  // The remainder of a negative number is negative in C++, hence the second wrap: with 4 cells, -1
  // becomes 3 and the offset 0.75.
  cell = ((cell % n) + n) % n;
  textureScale = {1.0f / float(n), 1};
  textureOffset = {float(cell) / float(n), 0};
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
  if (useWorldSpace) return points;
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (Vec2 p : points) out.push_back(Object().TransformPoint(p));
  return out;
}

void LineRenderer::Load(FieldReader& f) {
  if (f.Has("points")) points = f.Points("points");
  useWorldSpace = f.Bool("useWorldSpace", useWorldSpace);
  // The shared width is the default for both ends: width 2 with endWidth 0 tapers from 2 to
  // nothing. Colours work likewise.
  float width = f.Float("width", startWidth);
  startWidth = f.Float("startWidth", width);
  endWidth = f.Float("endWidth", width);
  if (startWidth < 0 || endWidth < 0) f.Fail("startWidth", "widths cannot be negative");
  Color c = f.GetColor("color", Color::White());
  startColor = f.GetColor("startColor", c);
  endColor = f.GetColor("endColor", c);
  sheet = f.Enum("sheet", LineSheet::None,
                 {{"none", LineSheet::None}, {"glow", LineSheet::Glow}, {"bolt", LineSheet::Bolt}});
  textureScale = f.GetVec2("textureScale", textureScale);
  textureOffset = f.GetVec2("textureOffset", textureOffset);
  sortingOrder = f.Int("sortingOrder", sortingOrder);
  visible = f.Bool("visible", visible);
}

}  // namespace sf
