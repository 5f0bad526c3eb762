#pragma once
#include <cstdint>

namespace sf {

/// Plays a rewarded video; the reward `id` is granted when it was watched to the end.
/// The ad system implements it.
class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  virtual void ShowRewardedVideo(int32_t id) = 0;
};

}  // namespace sf
