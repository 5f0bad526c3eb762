#pragma once
#include "platform/scene/Component.h"
#include "platform/render/Picture.h"

namespace sf {

enum class FillMethod { None, Horizontal, Vertical, Radial };
/// Where a fill starts: linear fills from the left, right, bottom or top edge; a radial
/// fill from the top, sweeping clockwise.
enum class FillOrigin { Left, Right, Bottom, Top };

/// A picture in a UI box. With a fill method only `fillAmount` (0 to 1) of it shows:
/// a linear fill cuts it at a line, a radial fill at a clock hand (cool-down rings,
/// timers).
class Image : public ComponentBase<Image> {
 public:
  static constexpr std::string_view kTypeName = "Image";
  Picture picture;
  Color color = Color::White();
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool clockwise = true;
  /// Keep the picture's own proportions inside the box (centred) instead of stretching.
  bool preserveAspect = true;

  float FillAmount() const { return fillAmount_; }
  /// Clamped to [0, 1].
  void SetFillAmount(float amount);
  void SetPicture(const Picture& p) { picture = p; }
  void SetColor(Color c) { color = c; }
  void Load(FieldReader& f) override;

 private:
  float fillAmount_ = 1;
};

}  // namespace sf
