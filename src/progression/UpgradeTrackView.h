#pragma once
#include <cstdint>

#include "platform/scene/ComponentRef.h"
#include "platform/scene/Handle.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"

namespace sf {

class Scene;

/// The controls of one upgrade track on screen: its buy button, its progress bar (or
/// an image filled by the fraction) and its cost label. Remembers what the label shows,
/// so the refresh that follows every change of money rewrites a label only when its
/// text changes and allocates nothing otherwise, and remembers what the last Show
/// set, so a refresh that would set the same again touches none of its controls
/// (every payout refreshes over a hundred views). Any control may be missing.
class UpgradeTrackView {
 public:
  /// Finds the components once; the handles may name nothing.
  void Bind(const Scene& scene, ObjectHandle button, ObjectHandle slider, ObjectHandle cost);

  /// Level / maximum on the bar; below the maximum the price in the compact amount
  /// form and the button enabled exactly while `money` covers it; at the maximum
  /// "Maxed" and the button disabled. Returns true when the track is maxed.
  bool Show(int32_t level, int32_t maxLevel, double price, double money);
  /// In a bulk mode: the total and the number of levels a tap buys ("12.30K x10"), the
  /// button enabled while that is at least one; otherwise as Show.
  bool ShowBulk(int32_t level, int32_t maxLevel, double price, double money, int32_t levels, double total);
  /// What a reset leaves until the next refresh: an empty bar, the price as a plain
  /// whole number and the button as given.
  void ShowReset(double price, bool enabled);

  static constexpr const char* kMaxedText = "Maxed";

 private:
  enum class CostShown { Nothing, Plain, Compact, Maxed, Bulk };
  void ShowFraction(int32_t level, int32_t maxLevel);
  void ShowCost(CostShown form, double price);

  ComponentRef<Button> button_;
  ComponentRef<ProgressBar> bar_;
  ComponentRef<Image> fill_;
  ComponentRef<TextLabel> cost_;
  CostShown shown_ = CostShown::Nothing;
  double shownPrice_ = 0;
  int32_t shownLevels_ = 0;  ///< the count after a bulk total
  unsigned shownNotation_ = 0;  ///< the notation generation the label was written in
  /// Forgets what the controls show when the notation changed since.
  void ForgetOnNotationChange();
  /// What the last Show put on the controls; not valid after a ShowReset.
  struct Shown {
    bool valid = false;
    bool enabled = false;
    int32_t level = 0;
    int32_t maxLevel = 0;
    double price = 0;
  };
  Shown last_;
};

}  // namespace sf
