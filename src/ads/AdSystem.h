#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sf {

/// Shows rewarded videos and grants what they were asked for. This build has no
/// video service yet: a request is noted and nothing is granted, so a doubled choice
/// leaves its window open as a skipped video would.
class AdSystem : public ComponentBase<AdSystem> {
 public:
  static constexpr std::string_view kTypeName = "AdSystem";

  /// The reward asked for with the current video: 0 the income boost, 1 a doubled
  /// prestige reset, 2 doubled offline income.
  int32_t bonusID = 0;
  /// Set in the scene: the object carrying the components that take the rewards.
  ObjectHandle UISystem;

  /// Asks for a video whose reward is `id`.
  void ShowRewardedVideo(int32_t id) { bonusID = id; }

  void Load(FieldReader& f) override;
};

}  // namespace sf
