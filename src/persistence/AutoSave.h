#pragma once
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sf {

/// The start-up sequence. When it is created, every component of the scene exists
/// and none has started: it sets the game up before the balls start to drop.
///
/// So far every start is a fresh game: the start money, the upgrade resets, the
/// weapon price, the ball value multiplier, then the tutorial question, whose answer
/// brings the view to the first level with its weapon selection open. Restoring the save file (SaveFile) and the once-a-second
/// save come with the autosave; they plug in at FreshGame's call in Created.
///
/// Place its object after every object it sets up: Created runs in scene order, and
/// the components it calls take their tuning values in their own Created.
class AutoSave : public ComponentBase<AutoSave> {
 public:
  static constexpr std::string_view kTypeName = "AutoSave";

  /// Set in the scene: the objects carrying BallSystem, LevelSystem, MoneySystem (with
  /// BallScoring), the screen components ("UISystem") and WeaponSystem.
  ObjectHandle ballSystem;
  ObjectHandle levelSystem;
  ObjectHandle moneySystem;
  ObjectHandle UISystem;
  ObjectHandle weaponSystem;

  void Created() override;
  void Load(FieldReader& f) override;

 private:
  /// Every component at its fresh-game values, in the order that lets later steps
  /// read what earlier ones set.
  void FreshGame();
  /// Offers the tutorial; a scene without it shows the first level at once.
  void AskTutorial();
};

}  // namespace sf
