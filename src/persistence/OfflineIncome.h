#pragma once
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sf {

/// Pays a returning player for the time away. So far it only answers whether its
/// window is shown, for the touch handlers that ignore taps meanwhile.
class OfflineIncome : public ComponentBase<OfflineIncome> {
 public:
  static constexpr std::string_view kTypeName = "OfflineIncome";

  /// The offline income window (hidden until there is something to collect).
  ObjectHandle offlineMenu;

  bool GetOfflineMenuStatus() const;
  void Load(FieldReader& f) override;
  /// A rewarded video for this window was watched to the end.
  void AdCompleted() {}
};

}  // namespace sf
