/*
 * Reads an image's picture, color and fill settings from scene data, and lets callers change the
 * shown fraction later.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/FieldReader.h"

namespace sf {

void Image::SetFillAmount(float amount) {
  // NaN would pass through std::clamp unchanged, so it is caught first: NaN and both infinities
  // give 0, while 1.5 gives 1.
  fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void Image::Load(FieldReader& f) {
  picture = ReadPicture(f, "picture", picture);
  color = f.GetColor("color", color);
  fillMethod = f.Enum("fillMethod", FillMethod::None,
                      {{"none", FillMethod::None}, {"horizontal", FillMethod::Horizontal},
                       {"vertical", FillMethod::Vertical}, {"radial", FillMethod::Radial}});
  // The default start depends on the method, so fillMethod has to be read first.
  FillOrigin defaultOrigin = fillMethod == FillMethod::Vertical ? FillOrigin::Bottom
                           : fillMethod == FillMethod::Radial   ? FillOrigin::Top
                                                                : FillOrigin::Left;
  fillOrigin = f.Enum("fillOrigin", defaultOrigin,
                      {{"left", FillOrigin::Left}, {"right", FillOrigin::Right},
                       {"bottom", FillOrigin::Bottom}, {"top", FillOrigin::Top}});
  clockwise = f.Bool("clockwise", clockwise);
  preserveAspect = f.Bool("preserveAspect", preserveAspect);
  // The fallback is a full picture, not the current fillAmount_, unlike the color above.
  float amount = f.Float("fillAmount", 1);
  if (amount < 0 || amount > 1) f.Fail("fillAmount", "goes from 0 to 1");
  fillAmount_ = amount;
}

}  // namespace sf
