#pragma once
#include <string_view>

#include "platform/scene/Component.h"

namespace sf {

/// The timed doubling of ball income a rewarded video grants. Least form until the
/// boost exists: it only holds the seconds left, which the save keeps and restores.
class AdDouble : public ComponentBase<AdDouble> {
 public:
  static constexpr std::string_view kTypeName = "AdDouble";

  /// Seconds of income boost left.
  double adTime = 0;

  double GetAdTime() const { return adTime; }
  /// Start-up from a save: the boost goes on with `time` seconds left.
  void SetAdTime(double time) { adTime = time; }
};

}  // namespace sf
