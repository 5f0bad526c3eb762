#pragma once

namespace sf {

/// The offline payout's reward for a video watched to the end (doubling the sum).
/// The offline income implements it.
class OfflineVideoReward {
 public:
  virtual ~OfflineVideoReward() = default;
  virtual void AdCompleted() = 0;
};

}  // namespace sf
