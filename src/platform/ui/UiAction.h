#pragma once
#include <string>
#include <string_view>

namespace sf {

/// A call a button makes when pressed, named in scene data:
///   "actions": [{"target": "UISystem", "action": "SelectWeapon", "value": 3}]
/// With "component" only that component of the target hears it, for objects that carry
/// two receivers answering the same name:
///   {"target": "UISystem", "component": "LevelUpgrades", "action": "BuyUpgrade1", "value": 0}
struct UiAction {
  std::string action;
  int value = 0;
  bool hasValue = false;
  std::string text;  ///< a text argument, when the data gives "text"
  std::string component;  ///< the type name of the one component to ask; empty: all
  std::string target;     ///< the target's path as the scene data names it
};

/// Implemented by components that buttons may call by name from scene data. A button
/// offers its actions to every component of the target object that implements this.
/// Game components derive from UiActionHandler (UiActionTable.h), which answers both
/// calls from one table.
class UiActionReceiver {
 public:
  virtual ~UiActionReceiver() = default;
  /// Returns false for an action this component does not know.
  virtual bool OnUiAction(const UiAction& action) = 0;
  /// Whether OnUiAction knows the action of that name: a button in scene data naming
  /// an action no receiver on its target knows is a load error.
  virtual bool AnswersUiAction(std::string_view action) const = 0;
};

}  // namespace sf
