#pragma once
#include <cstdint>

namespace sf {

/// The limit of the hours that offline income pays for, which a prestige upgrade
/// raises. The offline income implements it.
class OfflineTimeCap {
 public:
  virtual ~OfflineTimeCap() = default;
  /// One more hour.
  virtual void UpgradeMaxTime() = 0;
  /// `level` more hours (a loaded upgrade level).
  virtual void SetMaxTime(int32_t level) = 0;
};

}  // namespace sf
