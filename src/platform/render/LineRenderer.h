#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/base/Math.h"

namespace sf {

/// The built-in textures a line can be drawn with. A sheet is a row of cells side by
/// side; textureScale (1/cells, 1) with textureOffset (k/cells, 0) shows cell k,
/// stretched along the line's length (u) and across its width (v).
enum class LineSheet {
  None,  ///< plain colour
  Glow,  ///< one cell: a bright core fading to the edges
  Bolt,  ///< four cells: glowing strands that flicker differently, for lightning
};
/// How many cells a sheet holds.
int LineSheetCells(LineSheet sheet);

/// A polyline with a width that goes from `startWidth` to `endWidth` and a colour
/// from `startColor` to `endColor` along its length.
class LineRenderer : public ComponentBase<LineRenderer> {
 public:
  static constexpr std::string_view kTypeName = "LineRenderer";
  /// Points in the object's local space, or world space with `useWorldSpace`.
  std::vector<Vec2> points;
  bool useWorldSpace = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  LineSheet sheet = LineSheet::None;
  Vec2 textureScale{1, 1};
  Vec2 textureOffset{0, 0};
  int sortingOrder = 0;
  bool visible = true;

  int PositionCount() const { return int(points.size()); }
  void SetPositions(std::vector<Vec2> p) { points = std::move(p); }
  /// Ignores an index outside the line.
  void SetPosition(int i, Vec2 p);
  void SetColor(Color c) { startColor = endColor = c; }
  /// Shows cell `cell` of the sheet (wrapping past the last).
  void SelectCell(int cell);
  /// The points in world space.
  std::vector<Vec2> WorldPoints() const;
  void Load(FieldReader& f) override;
};

}  // namespace sf
