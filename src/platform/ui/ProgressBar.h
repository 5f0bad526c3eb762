#pragma once
#include "platform/scene/Component.h"
#include "platform/base/Math.h"

namespace sf {

/// A bar that fills from the left with a fraction: an upgrade track's level / maximum.
class ProgressBar : public ComponentBase<ProgressBar> {
 public:
  static constexpr std::string_view kTypeName = "ProgressBar";
  Color backgroundColor{0.07f, 0.08f, 0.13f, 1};
  Color fillColor{0.35f, 0.85f, 0.45f, 1};
  Color outlineColor{0, 0, 0, 0};
  float cornerRadius = 6;  ///< design units
  /// Gaps between this many equal steps (0: a smooth bar), as for a track of levels.
  int segments = 0;

  float Fraction() const { return fraction_; }
  /// Clamped to [0, 1]; a bad number shows empty.
  void SetFraction(float f);
  /// value / maximum; a maximum of 0 or less shows a full bar.
  void SetValue(float value, float maximum);
  void Load(FieldReader& f) override;

 private:
  float fraction_ = 0;
};

}  // namespace sf
