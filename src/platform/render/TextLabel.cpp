/*
 * Loads a text label from scene data; most absent fields keep the value the label already has.
 */
#include "platform/render/TextLabel.h"

#include "platform/scene/FieldReader.h"

namespace sf {

void TextLabel::Load(FieldReader& f) {
  text = f.String("text", "");
  color = f.GetColor("color", color);
  fontSize = f.Float("fontSize", fontSize);
  // Tests the resulting value rather than the field, so a non-positive size set on the label
  // beforehand fails too.
  if (fontSize <= 0) f.Fail("fontSize", "must be above 0");
  // Unlike bold or the colours, an absent alignment goes back to the centre instead of keeping its
  // current value.
  align = f.Enum("align", TextAlign::Center,
                 {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
  verticalAlign = f.Enum("verticalAlign", TextVerticalAlign::Middle,
                         {{"top", TextVerticalAlign::Top},
                          {"middle", TextVerticalAlign::Middle},
                          {"bottom", TextVerticalAlign::Bottom}});
  bold = f.Bool("bold", bold);
  shadowColor = f.GetColor("shadowColor", shadowColor);
  outlineColor = f.GetColor("outlineColor", outlineColor);
  fitWidth = f.FloatIn("fitWidth", fitWidth, 0, 1000);
  minPixelSize = f.FloatIn("minPixelSize", minPixelSize, 0, 200);
  sortingOrder = f.Int("sortingOrder", sortingOrder);
  visible = f.Bool("visible", visible);
}

}  // namespace sf
