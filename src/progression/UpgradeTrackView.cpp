/*
 * Puts an upgrade track's level, price and affordability on its controls, touching them only when
 * something differs. Show compares its inputs with the record in last_ and returns early on a
 * match; past that, the cost label has a second cache of its form and number. ShowBulk with at
 * least one level and ShowReset write the same controls with other content, so they invalidate the
 * record and the next Show writes again. Bind comes first, since it fills the component
 * references.
 */
#include "progression/UpgradeTrackView.h"

#include <string>

#include "services/Texts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sf {

void UpgradeTrackView::Bind(const Scene& scene, ObjectHandle button, ObjectHandle slider, ObjectHandle cost) {
  button_ = ComponentRef<Button>::On(scene.Get(button));
  GameObject* s = scene.Get(slider);
  bar_ = ComponentRef<ProgressBar>::On(s);
  if (!bar_) fill_ = ComponentRef<Image>::On(s);
  cost_ = ComponentRef<TextLabel>::On(scene.Get(cost));
  shown_ = CostShown::Nothing;
  last_.valid = false;
}

// A maximum of zero or less counts as a full bar, which also avoids dividing by zero; level 3 of 4
// gives 0.75.
void UpgradeTrackView::ShowFraction(int32_t level, int32_t maxLevel) {
  // Level / maximum, divided in single precision.
  float fraction = maxLevel > 0 ? float(level) / float(maxLevel) : 1.0f;
  if (ProgressBar* bar = bar_.Get()) bar->SetFraction(fraction);
  else if (Image* fill = fill_.Get()) fill->SetFillAmount(fraction);
}

void UpgradeTrackView::ShowCost(CostShown form, double price) {
  TextLabel* cost = cost_.Get();
  if (!cost) return;
  // The Maxed text holds no price, so a changed price alone does not rewrite it.
  if (form == shown_ && (form == CostShown::Maxed || price == shownPrice_)) return;
  switch (form) {
    case CostShown::Plain: cost->SetText(FixedText(price, 0)); break;
    case CostShown::Compact: cost->SetText(CompactAmountText(price)); break;
    case CostShown::Maxed: cost->SetText(kMaxedText); break;
    case CostShown::Nothing: return;
    case CostShown::Bulk: return;  // ShowBulk writes the total and the count itself
  }
  shown_ = form;
  shownPrice_ = price;
}

void UpgradeTrackView::ForgetOnNotationChange() {
  if (shownNotation_ == NotationGeneration()) return;
  shownNotation_ = NotationGeneration();
  last_.valid = false;
  // An unchanged price can read differently in a new notation. Plain text is not written through
  // CompactAmountText, so it stays remembered.
  if (shown_ != CostShown::Plain) shown_ = CostShown::Nothing;
}

bool UpgradeTrackView::Show(int32_t level, int32_t maxLevel, double price, double money) {
  ForgetOnNotationChange();
  bool maxed = level >= maxLevel;
  // Money enters the record only through this flag: at a price of 100, going from 20 to 90 changes
  // nothing, while reaching 100 flips it and gets past the early return.
  bool enabled = !maxed && money >= price;
  // Only this view sets these controls: the same inputs would set the same again.
  if (last_.valid && last_.enabled == enabled && last_.level == level && last_.maxLevel == maxLevel &&
      last_.price == price)
    return maxed;
  ShowFraction(level, maxLevel);
  if (Button* b = button_.Get()) b->SetEnabled(enabled);
  ShowCost(maxed ? CostShown::Maxed : CostShown::Compact, price);
  last_ = {true, enabled, level, maxLevel, price};
  return maxed;
}

bool UpgradeTrackView::ShowBulk(int32_t level, int32_t maxLevel, double price, double money, int32_t levels,
                                double total) {
  if (levels < 1) return Show(level, maxLevel, price, money);
  ForgetOnNotationChange();
  last_.valid = false;
  ShowFraction(level, maxLevel);
  if (Button* b = button_.Get()) b->SetEnabled(true);
  // The number kept in shownPrice_ is the total here; the Bulk form keeps it from being taken for
  // a single price when Show follows.
  if (TextLabel* cost = cost_.Get(); cost && !(shown_ == CostShown::Bulk && shownPrice_ == total && shownLevels_ == levels)) {
    cost->SetText(CompactAmountText(total) + " x" + std::to_string(levels));
    shown_ = CostShown::Bulk;
    shownPrice_ = total;
    shownLevels_ = levels;
  }
  return false;
}

void UpgradeTrackView::ShowReset(double price, bool enabled) {
  last_.valid = false;
  // Level 0 of 1 gives an empty bar without needing the track's real maximum.
  ShowFraction(0, 1);
  if (Button* b = button_.Get()) b->SetEnabled(enabled);
  ShowCost(CostShown::Plain, price);
}

}  // namespace sf
