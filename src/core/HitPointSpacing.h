#pragma once
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace sf {

class BallSystem;

/// Keeps the balls' hit-point labels apart, on the object that carries BallSystem: each
/// frame, where two labels on screen would run into each other, the younger ball's
/// gives way (is not drawn) until there is room again, so every figure shown reads.
/// The older ball keeps its label, so a crowd does not flicker as it moves.
class HitPointSpacing : public ComponentBase<HitPointSpacing> {
 public:
  static constexpr std::string_view kTypeName = "HitPointSpacing";
  /// Design units two labels' boxes may share before one gives way.
  static constexpr float kSlack = 1;

  void Update(float dt) override;

 private:
  std::vector<UiBox> kept_;
};

}  // namespace sf
