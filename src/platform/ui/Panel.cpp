/*
 * Shows and hides a panel by switching its own object's active flag, and reads its look and touch
 * settings from scene data.
 */
#include "platform/ui/Panel.h"

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace sf {

void Panel::Show() { Object().SetActive(true); }
void Panel::Hide() { Object().SetActive(false); }
void Panel::SetShown(bool shown) { Object().SetActive(shown); }
// Asks the whole hierarchy, so it can still be false right after Show() while a parent is
// inactive.
bool Panel::IsShown() const { return Object().ActiveInHierarchy(); }

void Panel::Load(FieldReader& f) {
  color = f.GetColor("color", color);
  outlineColor = f.GetColor("outlineColor", outlineColor);
  outlineWidth = f.Float("outlineWidth", outlineWidth);
  cornerRadius = f.Float("cornerRadius", cornerRadius);
  if (outlineWidth < 0 || cornerRadius < 0) f.Fail("cornerRadius", "sizes cannot be negative");
  blocksTouches = f.Bool("blocksTouches", blocksTouches);
  seeThrough = f.Bool("seeThrough", seeThrough);
}

}  // namespace sf
