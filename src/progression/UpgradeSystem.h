#pragma once
#include <cstdint>
#include <string_view>

#include "platform/Component.h"

namespace sf {

/// Opens and closes the upgrade menus. So far it only answers whether one is open,
/// for the touch handlers that ignore taps meanwhile; the menus come with level
/// navigation.
class UpgradeSystem : public ComponentBase<UpgradeSystem> {
 public:
  static constexpr std::string_view kTypeName = "UpgradeSystem";

  /// Upgrade menus may open.
  bool canOpen = false;
  /// Index of the open menu, or -1 when none is open.
  int32_t curOpen = -1;

  bool CheckOpened() const { return curOpen != -1; }
  void AllowOpening(bool status) { canOpen = status; }
  void CloseUpgradeMenu() { curOpen = -1; }
};

}  // namespace sf
