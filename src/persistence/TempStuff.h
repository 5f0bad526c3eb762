#pragma once
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiActionTable.h"

namespace sf {

/// Two debug tools for testers, bound to the buttons of a debug panel that the window
/// game shows only when started with --debug-tools. Buttons call "DoubleMoney" and
/// "DeleteSave" through the scene data's actions.
class TempStuff : public ComponentBase<TempStuff>, public UiActionHandler<TempStuff> {
 public:
  static constexpr std::string_view kTypeName = "TempStuff";
  /// What DoubleMoney adds, whatever the balance.
  static constexpr double kDebugMoney = 3e13;

  /// Set in the scene: the objects carrying MoneySystem and PrestigeSystem.
  ObjectHandle moneySystem;
  ObjectHandle UISystem;

  /// Adds 3 × 10^13 to the money, unbuffered (the money per second does not move),
  /// and to the run's prestige earnings.
  void DoubleMoney();
  /// Stops game time (the autosave with it), deletes the save file and its backup,
  /// clears the preferences store and quits: the next start is a fresh game. When a
  /// file cannot be deleted the error is logged, time runs again and the game stays
  /// open, since quitting would bring the old save back.
  void DeleteSave();

  /// The buttons' actions, each named once.
  static const UiActionTable<TempStuff>& UiActions();
  void Load(FieldReader& f) override;
};

}  // namespace sf
