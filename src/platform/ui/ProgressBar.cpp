/*
 * Keeps the filled fraction of a bar, given directly, as a value over a maximum, or by scene data.
 */
#include "platform/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/FieldReader.h"

namespace sf {

void ProgressBar::SetFraction(float f) { fraction_ = std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f; }

void ProgressBar::SetValue(float value, float maximum) {
  // The test keeps a zero maximum out of the division. 3 of 4 gives 0.75; 5 of 4 is cut to 1 by
  // SetFraction.
  SetFraction(maximum > 0 ? value / maximum : 1.0f);
}

void ProgressBar::Load(FieldReader& f) {
  backgroundColor = f.GetColor("backgroundColor", backgroundColor);
  fillColor = f.GetColor("fillColor", fillColor);
  outlineColor = f.GetColor("outlineColor", outlineColor);
  cornerRadius = f.Float("cornerRadius", cornerRadius);
  segments = f.Int("segments", segments);
  if (segments < 0 || segments > 100) f.Fail("segments", "goes from 0 to 100");
  float v = f.Float("fraction", 0);
  if (v < 0 || v > 1) f.Fail("fraction", "goes from 0 to 1");
  fraction_ = v;
}

}  // namespace sf
