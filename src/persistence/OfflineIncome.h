#pragma once
#include <cstdint>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sf {

/// Pays a returning player for the time away. So far it answers whether its window
/// is shown, for the touch handlers that ignore taps meanwhile, and holds the limit
/// of paid absence that a prestige upgrade raises.
class OfflineIncome : public ComponentBase<OfflineIncome> {
 public:
  static constexpr std::string_view kTypeName = "OfflineIncome";

  /// Hours of absence that are paid at most.
  int32_t maxOfflineTime = 2;

  /// The offline income window (hidden until there is something to collect).
  ObjectHandle offlineMenu;

  bool GetOfflineMenuStatus() const;
  /// One more hour of paid absence (a prestige upgrade purchase).
  void UpgradeMaxTime() { maxOfflineTime += 1; }
  /// Start-up: adds `level` hours to the current limit; call once.
  void SetMaxTime(int32_t level) { maxOfflineTime += level; }
  int32_t GetMaxTime() const { return maxOfflineTime; }
  void Load(FieldReader& f) override;
  /// A rewarded video for this window was watched to the end.
  void AdCompleted() {}
};

}  // namespace sf
