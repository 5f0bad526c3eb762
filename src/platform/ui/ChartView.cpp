/*
 * Reads the chart's two text sizes from scene data and rejects bad ones.
 */
#include "platform/ui/ChartView.h"

#include "platform/scene/FieldReader.h"

namespace sf {

void ChartView::Load(FieldReader& f) {
  textSize = f.Float("textSize", textSize);
  legendSize = f.Float("legendSize", legendSize);
  // Negated so that NaN fails too.
  if (!(textSize > 0)) f.Fail("textSize", "must be above 0");
  if (!(legendSize > 0)) f.Fail("legendSize", "must be above 0");
}

}  // namespace sf
